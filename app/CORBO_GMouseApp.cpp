#include "app/CORBO_GMouseApp.h"

#include "app/AppState.h"
#include "app/CommandLine.h"
#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"

namespace orbo {

CORBO_GMouseApp::CORBO_GMouseApp(AppState& state, const Platform& platform,
                                 Paths paths, std::string commandLine,
                                 WorkerStarter startWorkers)
    : state_(state), platform_(platform), paths_(std::move(paths)),
      commandLine_(std::move(commandLine)), startWorkers_(std::move(startWorkers)) {}

bool CORBO_GMouseApp::InitInstance() {
    state_.paths = paths_;
    if (!platform_.instance->claim()) {
        // Another instance runs: it shows its window; this one never touches the mouse. A start
        // that asks for no window (the service started when the mouse is plugged in) leaves the
        // running one as the user has it.
        if (asksToStartMinimised(commandLine_)) {
            end_ = {EndReason::AlreadyRunningHidden, {}};
        } else {
            platform_.instance->askRunningToShow();
            end_ = {EndReason::AlreadyRunning, {}};
        }
        return false;
    }
    // A folder that others can change is neither read nor written: the user is told how to make
    // it safe, and the program ends without touching it.
    if (!state_.paths.userDirUnsafe.empty()) {
        platform_.dialogs->messageBox(state_.paths.userDirUnsafe, MessageBoxStyle::Ok);
        end_ = {EndReason::UserFolderUnsafe, state_.paths.userDirUnsafe};
        return false;
    }
    // Without its own copies the user's settings could not be kept: say so, and go on with the
    // defaults that missing files give.
    if (const auto failure = seedUserFiles(state_.paths))
        platform_.dialogs->messageBox(*failure, MessageBoxStyle::Ok);
    dialog_ = std::make_unique<CORBO_GMouseDlg>(state_, platform_, startWorkers_, commandLine_);
    if (!dialog_->onInitDialog())
        return false;
    // Only now: a later start during a start-up message (the mouse absent) would otherwise show
    // a window that never ran.
    platform_.instance->onShowRequest([dialog = dialog_.get()] { dialog->ShowAndRestore(); });
    platform_.instance->onApplyRequest(
        [dialog = dialog_.get()](int config) { return dialog->applyRequested(config); });
    return true;
}

ProgramEnd CORBO_GMouseApp::end() const {
    return dialog_ != nullptr ? dialog_->programEnd() : end_;
}

} // namespace orbo
