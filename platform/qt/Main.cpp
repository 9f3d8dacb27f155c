// The program's entry: picks the backends and hands over to the application.

#include "app/DumpReports.h"
#include "app/Paths.h"
#include "device/Workers.h"
#include "platform/linux/IniFileStore.h"
#include "platform/linux/LinuxShell.h"
#include "platform/linux/LinuxThreadPriority.h"
#include "platform/linux/Process.h"
#include "platform/qt/HidBackend.h"
#include "platform/qt/QtProgram.h"
#include "platform/qt/QtTermination.h"
#include "platform/sim/RecordingSystemSettings.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

// The command line as one text, the form the "HIDE" switch is read from.
std::string commandLineOf(int argc, char** argv) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (i > 0)
            line += ' ';
        line += argv[i];
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    // Scripts and checks run this without any display, so it comes before Qt starts.
    if (argc > 1 && std::strcmp(argv[1], "--dump-reports") == 0) {
        orbo::IniFileStore files;
        const auto paths = orbo::makePaths(orbo::exeDirOf(orbo::linux_os::executablePath()));
        return orbo::dumpReports({argv + 2, argv + argc}, paths.configPath, files, std::cout,
                                 std::cerr);
    }
    std::string error;
    const auto mouseOptions = orbo::qt::mouseOptions(argc, argv, error);
    const auto mouse = mouseOptions ? orbo::qt::makeMouseBackend(*mouseOptions, error) : nullptr;
    if (mouse == nullptr) {
        std::cerr << "ORBO_GMouse: " << error << '\n';
        return 2;
    }
    orbo::qt::blockTerminationSignals();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    orbo::linux_os::LinuxShell shell;
    orbo::linux_os::LinuxThreadPriority priority;
    // No backend sets the desktop's pointer speed and wheel lines yet; this one only keeps them.
    orbo::sim::RecordingSystemSettings settings;
    orbo::qt::QtProgram program({mouse->hid(), shell, settings, priority},
                                {orbo::linux_os::executablePath(),
                                 commandLineOf(argc, argv),
                                 {},
                                 orbo::startWorkers});
    orbo::qt::QtTermination termination([&program] {
        if (auto* dialog = program.dialog())
            dialog->onClose();
    });
    // For the start-up benchmark: tell it when the first frame is on screen.
    if (qEnvironmentVariableIsSet("ORBO_REPORT_FIRST_FRAME"))
        QObject::connect(&program.window(), &orbo::qt::QtWindowHost::firstFramePainted,
                         [] { std::fprintf(stderr, "first-frame\n"); });
    return program.run();
}
