#include "platform/qt/QtProgramProfiles.h"

#include "app/AppState.h"
#include "app/Commands.h"
#include "platform/linux/FocusWays.h"
#include "platform/qt/ProgramProfilesDialog.h"

#include <QSocketNotifier>
#include <unistd.h>

namespace orbo::qt {

QtProgramProfiles::QtProgramProfiles(AppState& state, ProfileFiles& files)
    : state_(state), files_(files), switcher_(state, files) {}

QtProgramProfiles::~QtProgramProfiles() = default;

void QtProgramProfiles::start() {
    switcher_.setRules(readProgramRules(files_, rulesPath()));
    linux_os::FocusWayChoice choice = linux_os::openFocusWatch(linux_os::currentSession());
    watch_ = std::move(choice.watch);
    why_ = choice.why;
    if (watch_ != nullptr) {
        notifier_ = std::make_unique<QSocketNotifier>(watch_->descriptor(), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this,
                &QtProgramProfiles::readChanges);
        readChanges();
    }
}

void QtProgramProfiles::readChanges() {
    if (watch_ == nullptr)
        return;
    // Every change that arrived, then one settle: a burst sends at most its last state.
    const bool open = watch_->readChanges([this](const FocusedWindow& window) {
        switcher_.focusChanged(window.pid == ::getpid() ? FocusedWindow{} : window);
    });
    if (!open) {
        why_ = watch_->name() + ": " + watch_->why();
        notifier_.reset();
        watch_.reset();
    }
    switcher_.settle();
}

void QtProgramProfiles::applied() {
    switcher_.applied();
}

void QtProgramProfiles::showDialog() {
    // Its texts are those of the UI language when it opens.
    const UiLanguage language = state_.uiLanguage.load();
    if (dialog_ == nullptr || dialog_->language() != language)
        dialog_ = std::make_unique<ProgramProfilesDialog>(*this, language);
    dialog_->refresh();
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

std::string QtProgramProfiles::reloadRules() {
    switcher_.setRules(readProgramRules(files_, rulesPath()));
    switcher_.settle();
    if (dialog_ != nullptr)
        dialog_->refresh();
    // A second look at the way from outside would take the session-bus name this one holds.
    return "window in front learnt by: " + wayText() + "\n" +
           programProfileRunText(switcher_.lastSeen(), switcher_.running());
}

bool QtProgramProfiles::changeRules(const ProgramRules& rules) {
    if (!writeProgramRules(files_, rulesPath(), rules))
        return false;
    switcher_.setRules(rules);
    switcher_.settle();
    return true;
}

std::vector<FocusedWindow> QtProgramProfiles::openWindows() {
    if (watch_ == nullptr)
        return {};
    std::vector<FocusedWindow> windows = watch_->openWindows();
    // This program's own windows bring back the configuration last applied, rule or not.
    std::erase_if(windows, [](const FocusedWindow& w) { return w.pid == ::getpid(); });
    // Events that came in behind the replies wait in the way's queue, not on its descriptor.
    readChanges();
    return windows;
}

std::string QtProgramProfiles::wayText() const {
    return watch_ != nullptr ? watch_->name() : "none: " + why_;
}

std::string QtProgramProfiles::rulesPath() const {
    return state_.paths.programsPath();
}

} // namespace orbo::qt
