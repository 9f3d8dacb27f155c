#pragma once
// The real program, started from a private copy of the runnable tree on the virtual X display the
// test runs under, with the simulated mouse unless a test asks otherwise.

#include "RunTree.h"
#include "platform/Geometry.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace orbo::test {

inline const QString TITLE = "KALVORN N6 MACRO Gaming Mouse";

// Where the main window's client area starts on the screen.
inline std::optional<Point> windowOrigin() {
    const QString info = QString::fromUtf8(runTool("xwininfo", {"-name", TITLE}));
    const auto x = QRegularExpression("Absolute upper-left X:\\s+(-?\\d+)").match(info);
    const auto y = QRegularExpression("Absolute upper-left Y:\\s+(-?\\d+)").match(info);
    if (!x.hasMatch() || !y.hasMatch())
        return std::nullopt;
    return Point{x.captured(1).toInt(), y.captured(1).toInt()};
}

class RealProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || runTool("xwininfo", {"-root"}).isEmpty())
            GTEST_SKIP() << "no X display to run the program on";
    }

    // The program's standard error goes to a file of its own, so that a later failure's message
    // still has it.
    std::unique_ptr<QProcess> start(const QStringList& arguments = {"--simulate"}) {
        auto process = std::make_unique<QProcess>();
        latestErrorFile = tree.dir() / ("stderr-" + std::to_string(++starts) + ".txt");
        process->setStandardErrorFile(QString::fromStdString(latestErrorFile.string()));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(tree.runtimeDir().string()));
        // Without a session bus the tray icon is embedded the X way, which trayer hosts.
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        if (adjustEnvironment)
            adjustEnvironment(env);
        process->setProcessEnvironment(env);
        process->start(QString::fromStdString(tree.program().string()), arguments);
        latest = process.get();
        return process;
    }

    QByteArray latestErrors() const {
        QFile file(QString::fromStdString(latestErrorFile.string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QString tree_() { return QString::fromUtf8(runTool("xwininfo", {"-root", "-tree"})); }

    static int mainWindows() { return tree_().count("\"" + TITLE + "\""); }

    static bool mainWindowViewable() {
        return QString::fromUtf8(runTool("xwininfo", {"-name", TITLE}))
            .contains("Map State: IsViewable");
    }

    // Minimised, as the window manager keeps it. Under Openbox a minimised window is unmapped as
    // one hidden to the tray is, so whether it is viewable tells neither from the other.
    static bool mainWindowMinimised() {
        const QString state =
            QString::fromUtf8(runTool("xprop", {"-name", TITLE, "WM_STATE", "_NET_WM_STATE"}));
        return state.contains("window state: Iconic") || state.contains("_NET_WM_STATE_HIDDEN");
    }

    // The tray icon: a window of the program embedded in the panel of the tray host (trayer).
    static bool trayIconInPanel() {
        bool inPanel = false;
        for (const QString& line : tree_().split('\n')) {
            if (line.contains("(\"panel\" \"trayer\")"))
                inPanel = true;
            else if (inPanel && line.contains("(\"ORBO_GMouse\" \"ORBO_GMouse\")") &&
                     !line.contains(TITLE))
                return true;
            else if (inPanel && line.startsWith("     0x"))
                inPanel = false; // the next top-level window
        }
        return false;
    }

    // Waits for the main window, or for the program started last to end without one. The
    // virtual display is shared with nothing, but a display that went away under the test
    // (another job ending every X server) is no fault of the program.
    void expectMainWindow() {
        const auto ended = [this] { return latest->state() == QProcess::NotRunning; };
        if (waitUntil([&] { return mainWindowViewable() || ended(); }, 30000) &&
            mainWindowViewable())
            return;
        if (runTool("xwininfo", {"-root"}).isEmpty())
            GTEST_SKIP() << "the X server went away during the test";
        FAIL() << "no main window; the program "
               << (latest->state() == QProcess::NotRunning
                       ? "ended with " + std::to_string(latest->exitCode())
                       : std::string("runs"))
               << ", saying:\n"
               << latestErrors().toStdString() << "\nthe display holds:\n"
               << tree_().toStdString();
    }

    static void stop(QProcess& process) {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
    }

    RunTreeCopy tree;
    std::function<void(QProcessEnvironment&)> adjustEnvironment; // for the starts that follow
    QProcess* latest = nullptr; // the program started last
    std::filesystem::path latestErrorFile;
    int starts = 0;
};

} // namespace orbo::test
