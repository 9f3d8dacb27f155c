// Start-up of the real program with the simulated mouse, from exec to its first painted frame,
// against a bare Qt window that decodes the same three page images and paints one; the resident
// memory of both once they run; and, in the program, how long the first switch to each other page
// and the first opening of a function picker take from the press to the painted frame. Prints the
// medians of alternating runs.
//
//   StartupBench [--runs N] [--tree DIR]   runs on $DISPLAY, or under a virtual X server of its
//                 own; DIR is the runnable tree to copy (the build's by default)
//   StartupBench --bare-window SKINS   (internal) the bare window
//
// Both programs tell the time of each frame and press on standard error from the monotonic clock
// (see platform/qt/QtFrameReport.h), so the figures do not depend on when the bench reads the
// pipe; the bench takes its own time just before it starts a program on the same clock. Clicks
// go through the X server's test extension (xdotool), as a user's would.

#include "config/IniText.h"
#include "tests/common/ProgramCopy.h"
#include "ui/skin/SkinEntry.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double nowMs() {
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

class BareWindow : public QWidget {
public:
    explicit BareWindow(const QString& skins)
        : normal_(skins + "/main_normal.jpg"), over_(skins + "/main_over.jpg"),
          down_(skins + "/main_down.jpg") {
        setFixedSize(normal_.size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawImage(0, 0, normal_);
        if (!reported_) {
            reported_ = true;
            std::fprintf(stderr, "first-frame %.3f\n", nowMs());
            std::fflush(stderr);
        }
    }

private:
    QImage normal_, over_, down_;
    bool reported_ = false;
};

// One line the program wrote on standard error: its words, the last one a time.
struct Report {
    std::string what;
    std::string window;
    double atMs = 0;
};

// The program's standard error, line by line as it comes.
class Reports {
public:
    explicit Reports(QProcess& process) : process_(process) {}

    // The next report of `what` (and `window`, when given) within the deadline; earlier lines
    // are passed over.
    std::optional<Report> next(const std::string& what, const std::string& window = {},
                               int timeoutMs = 10000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            while (auto line = takeLine()) {
                std::istringstream words(*line);
                Report report;
                words >> report.what;
                if (report.what != "first-frame")
                    words >> report.window;
                if (!(words >> report.atMs))
                    continue;
                if (report.what == what && (window.empty() || report.window == window))
                    return report;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || process_.state() == QProcess::NotRunning)
                return std::nullopt;
            if (process_.waitForReadyRead(static_cast<int>(left.count())))
                buffer_ += process_.readAllStandardError().toStdString();
        }
    }

    // Reads what is there, waiting at most this long for it.
    void drain(int forMs) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(forMs);
        while (Clock::now() < deadline && process_.state() != QProcess::NotRunning) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (process_.waitForReadyRead(static_cast<int>(std::max<long long>(1, left.count()))))
                buffer_ += process_.readAllStandardError().toStdString();
        }
        buffer_.clear();
    }

private:
    std::optional<std::string> takeLine() {
        const auto end = buffer_.find('\n');
        if (end == std::string::npos)
            return std::nullopt;
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
    }

    QProcess& process_;
    std::string buffer_;
};

struct Point {
    int x = 0, y = 0;
};

// The centres of the controls the bench clicks, from the shipped layout of the main page.
struct Targets {
    Point advancedTab, colourTab, mainTab, rightButtonSlot;
};

Point centreOf(const orbo::IniDocument& layout, int entry) {
    const auto value = orbo::findIniValue(layout, "BUTTONPOS", std::to_string(entry));
    const orbo::SkinFields f = orbo::splitSkinValue(value.value_or("")).fields;
    return {orbo::skinNumber(f[1]) + orbo::skinNumber(f[3]) / 2,
            orbo::skinNumber(f[2]) + orbo::skinNumber(f[4]) / 2};
}

Targets targetsIn(const fs::path& skins) {
    std::ifstream file(skins / "INI_EN" / "skin_main_en.ini", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    const orbo::IniDocument layout = orbo::parseIni(bytes);
    return {centreOf(layout, 10), centreOf(layout, 11), centreOf(layout, 9), centreOf(layout, 21)};
}

std::string xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start("xdotool", arguments);
    tool.waitForFinished(5000);
    return tool.readAllStandardOutput().toStdString();
}

// Where the program's main window lies on the screen: the biggest visible window of its process.
std::optional<Point> windowOrigin(qint64 pid) {
    std::optional<Point> origin;
    long biggest = 0;
    std::istringstream ids(
        xdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", ""}));
    for (std::string id; ids >> id;) {
        std::istringstream shell(
            xdotool({"getwindowgeometry", "--shell", QString::fromStdString(id)}));
        std::map<std::string, int> geometry;
        for (std::string line; std::getline(shell, line);)
            if (const auto eq = line.find('='); eq != std::string::npos)
                geometry[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
        const int x = geometry["X"], y = geometry["Y"], w = geometry["WIDTH"],
                  h = geometry["HEIGHT"];
        if (static_cast<long>(w) * h > biggest) {
            biggest = static_cast<long>(w) * h;
            origin = Point{x, y};
        }
    }
    return origin;
}

// From a left press at the point to the first frame of `window` after it, on the program's clock.
double pressToFrame(Reports& reports, Point at, const std::string& window) {
    xdotool({"mousemove", QString::number(at.x), QString::number(at.y), "click", "1"});
    const auto press = reports.next("press", "main");
    if (!press)
        return -1;
    const auto frame = reports.next("frame", window);
    return frame ? frame->atMs - press->atMs : -1;
}

struct Run {
    double firstFrameMs = -1;
    long rssKb = -1;
    double advancedMs = -1, colourMs = -1, pickerMs = -1;
};

long residentKb(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

Point offset(Point origin, Point p) {
    return {origin.x + p.x, origin.y + p.y};
}

Run measure(const QString& program, const QStringList& arguments, const fs::path& runtime,
            const Targets* targets) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("ORBO_REPORT_FRAMES", "1");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    // No session bus for either: without the address, the bus library would start one through
    // the X server (where dbus-x11 is installed) for the program's tray icon alone.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    process.setProcessEnvironment(env);
    process.setReadChannel(QProcess::StandardError);
    Reports reports(process);
    Run run;
    const double startedMs = nowMs();
    process.start(program, arguments);
    if (const auto first = reports.next("first-frame", {}, 30000))
        run.firstFrameMs = first->atMs - startedMs;
    // Let the program settle after its first frame before reading its memory.
    reports.drain(500);
    run.rssKb = residentKb(process.processId());
    if (targets != nullptr && run.firstFrameMs >= 0) {
        if (const auto origin = windowOrigin(process.processId())) {
            run.advancedMs = pressToFrame(reports, offset(*origin, targets->advancedTab), "main");
            run.colourMs = pressToFrame(reports, offset(*origin, targets->colourTab), "main");
            pressToFrame(reports, offset(*origin, targets->mainTab), "main");
            run.pickerMs =
                pressToFrame(reports, offset(*origin, targets->rightButtonSlot), "popup");
            xdotool({"key", "Escape"});
        }
    }
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
    return run;
}

double median(std::vector<double> values) {
    std::erase_if(values, [](double v) { return v < 0; });
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--bare-window") {
        QApplication app(argc, argv);
        BareWindow window(argv[2]);
        window.show();
        return app.exec();
    }
    int runs = 15;
    fs::path tree = ORBO_RUN_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::string(argv[i]) == "--tree") {
            tree = argv[i + 1];
        } else {
            std::fprintf(stderr, "usage: StartupBench [--runs N] [--tree DIR]\n");
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        const std::string wrap = std::string(ORBO_SOURCE_DIR) + "/tests/qt/xvfb-wrap";
        std::vector<char*> again{const_cast<char*>(wrap.c_str())};
        again.insert(again.end(), argv, argv + argc);
        again.push_back(nullptr);
        ::execv(wrap.c_str(), again.data());
        std::perror("xvfb-wrap");
        return 1;
    }
    QCoreApplication app(argc, argv);

    // A private copy of the runnable tree: the program writes its configuration beside itself.
    const fs::path copy =
        fs::temp_directory_path() / ("orbo-startup-" + std::to_string(::getpid()));
    const fs::path dir = copy / "bin";
    fs::create_directory(copy);
    fs::copy(tree, dir, fs::copy_options::recursive);
    std::error_code noProgram;
    orbo::test::copyProgramBeside(tree, dir, noProgram);
    if (noProgram) {
        std::fprintf(stderr, "the program of %s: %s\n", tree.c_str(), noProgram.message().c_str());
        fs::remove_all(copy);
        return 1;
    }
    fs::create_directory(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    const QString program = QString::fromStdString((dir / "ORBO_GMouse").string());
    const QString skins = QString::fromStdString((dir / "skins").string());
    const Targets targets = targetsIn(dir / "skins");

    std::vector<double> programMs, bareMs, programKb, bareKb, advancedMs, colourMs, pickerMs;
    for (int i = 0; i < runs; ++i) {
        const Run bare = measure(QCoreApplication::applicationFilePath(), {"--bare-window", skins},
                                 dir / "runtime", nullptr);
        const Run real = measure(program, {"--simulate"}, dir / "runtime", &targets);
        bareMs.push_back(bare.firstFrameMs);
        bareKb.push_back(static_cast<double>(bare.rssKb));
        programMs.push_back(real.firstFrameMs);
        programKb.push_back(static_cast<double>(real.rssKb));
        advancedMs.push_back(real.advancedMs);
        colourMs.push_back(real.colourMs);
        pickerMs.push_back(real.pickerMs);
    }
    fs::remove_all(copy);

    const double program50 = median(programMs), bare50 = median(bareMs);
    const double programMb = median(programKb) / 1024.0, bareMb = median(bareKb) / 1024.0;
    std::printf("median of %d alternating runs, times on the programs' own clock (0.001 ms)\n",
                runs);
    std::printf("first frame from exec\n");
    std::printf("  bare Qt window, three images : %8.1f ms\n", bare50);
    std::printf(
        "  ORBO_GMouse --simulate       : %8.1f ms  (%.2f x the bare window; goal <= 1.10)\n",
        program50, program50 / bare50);
    std::printf("resident memory after start-up\n");
    std::printf("  bare Qt window, three images : %8.1f MB\n", bareMb);
    std::printf(
        "  ORBO_GMouse --simulate       : %8.1f MB  (%.2f x the bare window; goal <= 1.15)\n",
        programMb, programMb / bareMb);
    std::printf("first use, from the press to the painted frame (goal < 16 ms)\n");
    std::printf("  switch to the advanced page  : %8.1f ms\n", median(advancedMs));
    std::printf("  switch to the colour page    : %8.1f ms\n", median(colourMs));
    std::printf("  open the function picker     : %8.1f ms\n", median(pickerMs));
    return 0;
}
