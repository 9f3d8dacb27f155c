// The program's entry: picks the backends and hands over to the application.

#include "app/Commands.h"
#include "app/DisplayPlatform.h"
#include "app/MouseAccess.h"
#include "app/ProgramEnd.h"
#include "device/Workers.h"
#include "main/DesktopBackend.h"
#include "main/HidBackend.h"
#include "platform/linux/FocusWays.h"
#include "platform/linux/IniFileStore.h"
#include "platform/linux/LinuxShell.h"
#include "platform/linux/LinuxThreadPriority.h"
#include "platform/linux/Process.h"
#include "platform/linux/ProgramPaths.h"
#include "platform/qt/QtProgram.h"
#include "platform/qt/QtSingleInstance.h"
#include "platform/qt/QtTermination.h"
#include "platform/qt/X11Display.h"

#include <QApplication>
#include <chrono>
#include <iostream>
#include <vector>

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

// An end before the window exists: its line, and the status to return.
int endEarly(const orbo::ProgramEnd& end) {
    std::cerr << orbo::endLine(end) << '\n';
    return orbo::exitStatus(end.reason);
}

// How long a start waits for an X server that drops its connection; a reset, as a login's
// clients come and go, ends within it even on a machine under load.
constexpr auto displayPatience = std::chrono::seconds(5);

// Why the window cannot open for want of a display; empty when it can try. The toolkit's own
// -platform and -display options come before its environment. On X11, `hold` keeps the server
// reached until the toolkit has connected.
std::string displayProblem(int argc, char** argv, orbo::qt::X11DisplayHold& hold) {
    using orbo::linux_os::environmentValue;
    std::string chosen = environmentValue("QT_QPA_PLATFORM");
    std::string display = environmentValue("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-platform")
            chosen = argv[i + 1];
        else if (std::string_view(argv[i]) == "-display")
            display = argv[i + 1];
    }
    std::string problem = orbo::missingDisplay(chosen, display, environmentValue("WAYLAND_DISPLAY"));
    if (problem.empty() && orbo::runsOnX11(chosen) && !hold.connect(display, displayPatience))
        problem = "could not connect to the X display \"" + display + "\"";
    return problem;
}

// An `--apply` while the window runs is the window's to carry out, or the window would go on
// showing, and next apply, another configuration than the mouse holds. The exit status, or -1
// when no instance runs and the command is this process's.
int handApplyToRunning(orbo::qt::InstanceMouse mouse, int config) {
    using Outcome = orbo::qt::QtSingleInstance::HandOver::Outcome;
    const auto handed = orbo::qt::QtSingleInstance(mouse).handApplyToRunning(config);
    switch (handed.outcome) {
    case Outcome::NoInstance:
        return -1;
    case Outcome::Applied:
        std::cout << handed.answer;
        if (!orbo::appliedTextSaysNotSaved(handed.answer))
            return 0;
        std::cerr << "ORBO_GMouse: the running ORBO_GMouse sent the configuration to the mouse but "
                     "could not save it; its window says why.\n";
        return 1;
    case Outcome::Busy:
        std::cerr << "ORBO_GMouse: the running ORBO_GMouse has a dialog or menu open; nothing was "
                     "applied. Close it, then try again.\n";
        return 1;
    case Outcome::Unreachable:
        std::cerr
            << "ORBO_GMouse: an ORBO_GMouse runs but cannot be reached (its socket is gone or "
               "does not answer); nothing was applied. Use Apply in its window, or end it "
               "and try again.\n";
        return 1;
    case Outcome::NotApplied:
        break;
    }
    std::cerr << "ORBO_GMouse: the running ORBO_GMouse did not take the request (it is starting "
                 "or ending); nothing was applied. Use Apply in its window, or try again.\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // The window's program ends through its own exit sequence, so a termination signal that comes
    // in its first moments is to wait for it, and every thread (the simulated mouse's input reader
    // is the first) is to leave these signals to it. The commands end as any tool does.
    orbo::qt::blockTerminationSignals();
    // Scripts and checks run the commands without any display, so they come before Qt starts.
    const auto commandLine = orbo::parseCommandLine({argv + 1, argv + argc});
    if (!commandLine.error.empty()) {
        std::cerr << commandLine.error << '\n';
        return orbo::kBadArguments;
    }
    const orbo::CommandLineRequest& request = commandLine.request;
    if (request.command != orbo::ProgramCommand::Window)
        orbo::qt::unblockTerminationSignals();
    std::string error;
    const auto mouse = orbo::qt::makeMouseBackend(
        {request.simulate, request.simulateLog, request.simulateInput}, error);
    if (mouse == nullptr) {
        std::cerr << "ORBO_GMouse: " << error << '\n';
        return orbo::kBadArguments;
    }
    const auto settings = orbo::qt::makeSystemSettings(request.simulate);
    const auto paths = orbo::linux_os::programPaths();
    const auto instanceMouse =
        request.simulate ? orbo::qt::InstanceMouse::Simulated : orbo::qt::InstanceMouse::Real;
    if (request.command == orbo::ProgramCommand::Apply) {
        if (const int status = handApplyToRunning(instanceMouse, request.config); status >= 0)
            return status;
    }
    if (request.command != orbo::ProgramCommand::Window) {
        orbo::IniFileStore files;
        orbo::linux_os::LinuxThreadPriority priority;
        orbo::CommandBackends backends{mouse->hid(), *settings, files, &priority};
        if (request.command == orbo::ProgramCommand::Status) {
            // A running instance tells the way it uses; opening one here would take the
            // session-bus name of the ways that are called back.
            if (const auto answer =
                    orbo::qt::QtSingleInstance(instanceMouse).handProgramsToRunning()) {
                backends.instanceLines = orbo::statusLinesOf(*answer);
            } else {
                const auto choice =
                    orbo::linux_os::openFocusWatch(orbo::linux_os::currentSession());
                backends.focusWay =
                    choice.watch != nullptr ? choice.watch->name() : "none: " + choice.why;
            }
        }
        const int status = orbo::runCommand(request, paths, backends, std::cout, std::cerr);
        // The rules are the user's, whichever mouse an instance drives: each running instance
        // runs by them from now on.
        if (request.command == orbo::ProgramCommand::Program && status == 0)
            for (const auto each : {orbo::qt::InstanceMouse::Real, orbo::qt::InstanceMouse::Simulated})
                orbo::qt::QtSingleInstance(each).handProgramsToRunning();
        return status;
    }
    if (request.ifPresent && !orbo::mousePlugged(mouse->hid()))
        return endEarly({orbo::EndReason::NotPluggedIn, {}});
    // Qt takes the platform from its own arguments, so the programs we launch still get the
    // environment of the session and open on Wayland themselves.
    std::vector<char*> qtArguments(argv, argv + argc);
    char platformOption[] = "-platform";
    char x11[] = "xcb";
    if (orbo::wantsX11OnWayland(orbo::linux_os::environmentValue("QT_QPA_PLATFORM"),
                                orbo::linux_os::environmentValue("XDG_SESSION_TYPE"),
                                orbo::linux_os::environmentValue("WAYLAND_DISPLAY")))
        qtArguments.insert(qtArguments.begin() + 1, {platformOption, x11});
    int qtArgumentCount = static_cast<int>(qtArguments.size());
    orbo::qt::X11DisplayHold display;
    if (const std::string problem = displayProblem(qtArgumentCount, qtArguments.data(), display);
        !problem.empty())
        return endEarly({orbo::EndReason::NoDisplay, problem});
    qtArguments.push_back(nullptr);
    QApplication app(qtArgumentCount, qtArguments.data());
    display.release();
    app.setQuitOnLastWindowClosed(false);

    orbo::linux_os::LinuxShell shell;
    orbo::linux_os::LinuxThreadPriority priority;
    orbo::qt::QtProgram program(
        {mouse->hid(), shell, *settings, priority},
        {paths, commandLineOf(argc, argv), {}, orbo::startWorkers, instanceMouse});
    orbo::qt::QtTermination termination([&program] {
        if (auto* dialog = program.dialog())
            dialog->onClose();
    });
    return program.run();
}
