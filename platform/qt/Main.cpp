// The program's entry: picks the backends and hands over to the application.

#include "app/Commands.h"
#include "app/DisplayPlatform.h"
#include "device/Workers.h"
#include "platform/linux/IniFileStore.h"
#include "platform/linux/LinuxShell.h"
#include "platform/linux/LinuxThreadPriority.h"
#include "platform/linux/Process.h"
#include "platform/linux/ProgramPaths.h"
#include "platform/qt/DesktopBackend.h"
#include "platform/qt/HidBackend.h"
#include "platform/qt/QtProgram.h"
#include "platform/qt/QtSingleInstance.h"
#include "platform/qt/QtTermination.h"

#include <QApplication>
#include <cstdio>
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

// An `--apply` while the window runs is the window's to carry out, or the window would go on
// showing, and next apply, another configuration than the mouse holds. The exit status, or -1
// when no instance runs and the command is this process's.
int handApplyToRunning(int config) {
    using Outcome = orbo::qt::QtSingleInstance::HandOver::Outcome;
    const auto handed = orbo::qt::QtSingleInstance().handApplyToRunning(config);
    switch (handed.outcome) {
    case Outcome::NoInstance:
        return -1;
    case Outcome::Applied:
        std::cout << handed.answer;
        return 0;
    case Outcome::NotApplied:
        break;
    }
    std::cerr << "ORBO_GMouse: the running ORBO_GMouse did not take the request (it is starting "
                 "or ending); nothing was applied. Use Apply in its window, or try again.\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Scripts and checks run the commands without any display, so they come before Qt starts.
    const auto commandLine = orbo::parseCommandLine({argv + 1, argv + argc});
    if (!commandLine.error.empty()) {
        std::cerr << commandLine.error << '\n';
        return orbo::kBadArguments;
    }
    const orbo::CommandLineRequest& request = commandLine.request;
    std::string error;
    const auto mouse = orbo::qt::makeMouseBackend(
        {request.simulate, request.simulateLog, request.simulateInput}, error);
    if (mouse == nullptr) {
        std::cerr << "ORBO_GMouse: " << error << '\n';
        return orbo::kBadArguments;
    }
    const auto settings = orbo::qt::makeSystemSettings(request.simulate);
    const auto paths = orbo::linux_os::programPaths();
    if (request.command == orbo::ProgramCommand::Apply) {
        if (const int status = handApplyToRunning(request.config); status >= 0)
            return status;
    }
    if (request.command != orbo::ProgramCommand::Window) {
        orbo::IniFileStore files;
        orbo::linux_os::LinuxThreadPriority priority;
        orbo::CommandBackends backends{mouse->hid(), *settings, files, &priority};
        return orbo::runCommand(request, paths, backends, std::cout, std::cerr);
    }
    if (orbo::wantsX11OnWayland(orbo::linux_os::environmentValue("QT_QPA_PLATFORM"),
                                orbo::linux_os::environmentValue("XDG_SESSION_TYPE"),
                                orbo::linux_os::environmentValue("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "xcb");
    orbo::qt::blockTerminationSignals();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    orbo::linux_os::LinuxShell shell;
    orbo::linux_os::LinuxThreadPriority priority;
    orbo::qt::QtProgram program({mouse->hid(), shell, *settings, priority},
                                {paths,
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
