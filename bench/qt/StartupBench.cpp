// Start-up of the real program with the simulated mouse, from exec to its first painted frame,
// against a bare Qt window that decodes the same three page images and paints one; and the
// program's resident memory once it runs. Prints the medians of several alternating runs.
//
//   StartupBench            runs on $DISPLAY, or under a virtual X server of its own
//   StartupBench --bare-window SKINS   (internal) the bare window

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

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
            std::fprintf(stderr, "first-frame\n");
        }
    }

private:
    QImage normal_, over_, down_;
    bool reported_ = false;
};

struct Run {
    double firstFrameMs = -1;
    long rssKb = -1;
};

long residentKb(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

Run measure(const QString& program, const QStringList& arguments, const fs::path& runtime) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("ORBO_REPORT_FIRST_FRAME", "1");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    Run run;
    QByteArray err;
    while (clock.elapsed() < 30000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        err += process.readAllStandardError();
        if (err.contains("first-frame")) {
            run.firstFrameMs = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    // Let the program settle after its first frame before reading its memory.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        process.waitForFinished(static_cast<int>(500 - settle.elapsed()));
    run.rssKb = residentKb(process.processId());
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    return run;
}

double median(std::vector<double> values) {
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
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        const std::string wrap = std::string(ORBO_SOURCE_DIR) + "/tests/qt/xvfb-wrap";
        ::execl(wrap.c_str(), wrap.c_str(), argv[0], static_cast<char*>(nullptr));
        std::perror("xvfb-wrap");
        return 1;
    }
    QCoreApplication app(argc, argv);

    // A private copy of the runnable tree: the program writes its configuration beside itself.
    const fs::path dir = fs::temp_directory_path() / ("orbo-startup-" + std::to_string(::getpid()));
    fs::copy(ORBO_RUN_DIR, dir, fs::copy_options::recursive);
    fs::create_directory(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    const QString program = QString::fromStdString((dir / "ORBO_GMouse").string());
    const QString skins = QString::fromStdString((dir / "skins").string());

    constexpr int runs = 7;
    std::vector<double> programMs, bareMs, rssKb;
    for (int i = 0; i < runs; ++i) {
        const Run bare = measure(QCoreApplication::applicationFilePath(), {"--bare-window", skins},
                                 dir / "runtime");
        const Run real = measure(program, {"--simulate"}, dir / "runtime");
        bareMs.push_back(bare.firstFrameMs);
        programMs.push_back(real.firstFrameMs);
        rssKb.push_back(real.rssKb);
    }
    fs::remove_all(dir);

    const double program50 = median(programMs), bare50 = median(bareMs);
    std::printf("first frame, median of %d runs\n", runs);
    std::printf("  bare Qt window, three images : %8.1f ms\n", bare50);
    std::printf("  ORBO_GMouse --simulate       : %8.1f ms  (%.2f x the bare window; goal < 1.3)\n",
                program50, program50 / bare50);
    std::printf("resident memory after start-up : %8.1f MB  (goal < 60)\n", median(rssKb) / 1024.0);
    return 0;
}
