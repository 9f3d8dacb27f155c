#pragma once
// The program on Qt: every backend the application needs, built once, and the application run
// over them. The entry point chooses the mouse, the shell and the system settings; tests build
// the same program in-process.

#include "app/AppState.h"
#include "app/CORBO_GMouseApp.h"
#include "app/SaveFailureNotice.h"
#include "platform/Platform.h"
#include "platform/linux/IniFileStore.h"
#include "platform/linux/LayoutFileStore.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtImageCache.h"
#include "platform/qt/QtImages.h"
#include "platform/qt/QtPopupMenus.h"
#include "platform/qt/QtPopupWindows.h"
#include "platform/qt/QtPowerEvents.h"
#include "platform/qt/QtProgramProfiles.h"
#include "platform/qt/QtSingleInstance.h"
#include "platform/qt/QtTray.h"
#include "platform/qt/QtWindowHost.h"
#include "platform/qt/X11KeyboardCapture.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace orbo::qt {

struct ProgramBackends {
    HidAccess& hid;
    Shell& shell;
    SystemSettings& settings;
    ThreadPriority& threadPriority;
};

struct ProgramOptions {
    Paths paths;
    std::string commandLine;
    QString instanceFolder; // empty: the user's runtime folder
    std::function<std::unique_ptr<Workers>(AppState&, const Platform&)> startWorkers;
    InstanceMouse mouse = InstanceMouse::Real; // whose single instance this is
};

class QtProgram {
public:
    QtProgram(const ProgramBackends& backends, ProgramOptions options);
    ~QtProgram();

    // The application's start-up; true when its window runs and the event loop is to follow.
    bool start();
    // Start-up, then the event loop until the program ends; says on standard error why it
    // ended and returns the process's exit code.
    int run();

    QtWindowHost& window() { return window_; }
    AppState& state() { return state_; }
    CORBO_GMouseDlg* dialog() { return app_.dialog(); }
    QtProgramProfiles& programs() { return programs_; }

private:
    AppState state_;
    IniFileStore files_;
    // Built before the window and the dialogs it tells of a failed save; nothing is written
    // before the application runs.
    SaveFailureNotice savedFiles_{files_, state_, window_, dialogs_};
    LayoutFileStore layoutFiles_;
    QtImageCache imageCache_;
    QtImages images_{imageCache_};
    QtDialogs dialogs_;
    QtWindowHost window_{imageCache_};
    X11KeyboardCapture keyboard_{window_};
    QtTray tray_{[this] { return window_.programIcon(); }};
    QtPopupMenus menus_{imageCache_};
    QtPopupWindows popups_{imageCache_, window_};
    QtPowerEvents power_;
    QtSingleInstance instance_;
    QtProgramProfiles programs_{state_, savedFiles_};
    Platform platform_;
    CORBO_GMouseApp app_;
    // Decode the main page's images and find the installed faces that stand for the skin's
    // fonts while the start-up does everything else, so the first frame waits for neither.
    std::thread prefetch_;
    std::thread fontPrefetch_;
    std::string mainMask_;
    std::atomic<bool> stopping_{false};
};

} // namespace orbo::qt
