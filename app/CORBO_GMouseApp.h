#pragma once
// The application: one instance per user, the paths of its files, and the main window that does
// the rest. A second start only asks the first to show its window, unless it was started with
// "-HIDE", which asks for no window at all.

#include "app/CORBO_GMouseDlg.h"
#include "app/Paths.h"
#include "platform/Platform.h"

#include <functional>
#include <memory>
#include <string>

namespace orbo {

struct AppState;

class CORBO_GMouseApp {
public:
    CORBO_GMouseApp(AppState& state, const Platform& platform, Paths paths,
                    std::string commandLine, WorkerStarter startWorkers);

    // True when the main window runs and the event loop is to follow; false when another
    // instance runs or the program ended during start-up.
    bool InitInstance();

    // The main window, once InitInstance has made it.
    CORBO_GMouseDlg* dialog() { return dialog_.get(); }

    // Why the program ends: once InitInstance returned false, or the main window has ended.
    ProgramEnd end() const;

private:
    AppState& state_;
    Platform platform_;
    Paths paths_;
    std::string commandLine_;
    WorkerStarter startWorkers_;
    std::unique_ptr<CORBO_GMouseDlg> dialog_;
    ProgramEnd end_; // before the main window exists
};

} // namespace orbo
