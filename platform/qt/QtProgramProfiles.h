#pragma once
// The program profiles on Qt: a socket notifier on the focus way's descriptor feeds the switch on
// the UI thread, so nothing wakes while no window comes to the front; the dialog edits the rules
// and saves them at each change.

#include "config/ProgramSwitch.h"
#include "platform/FocusedWindow.h"
#include "platform/ProgramProfiles.h"

#include <QObject>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace orbo {
class ProfileFiles;
struct AppState;
} // namespace orbo

namespace orbo::qt {

class ProgramProfilesDialog;

class QtProgramProfiles : public QObject, public ProgramProfiles {
    Q_OBJECT
public:
    // `files` holds the rules file and the configurations the rules name.
    QtProgramProfiles(AppState& state, ProfileFiles& files);
    ~QtProgramProfiles() override;

    // Once the window runs: reads the rules and begins to learn the window in front, whose
    // configuration may go out at once.
    void start();

    void applied() override;
    void showDialog() override;

    // The rules file changed under this instance (a later start's --program): it is read again.
    // Returns the lines --status prints for this instance.
    std::string reloadRules();

    // For the dialog.
    const ProgramRules& rules() const { return switcher_.rules(); }
    // Saves the rules, then runs by them; false (the rules stay as they were) when they could not
    // be saved.
    bool changeRules(const ProgramRules& rules);
    std::vector<FocusedWindow> openWindows();
    // The way that learns the window in front, or why none works here.
    std::string wayText() const;
    std::string rulesPath() const;

private:
    void readChanges();

    AppState& state_;
    ProfileFiles& files_;
    ProgramSwitcher switcher_;
    std::unique_ptr<FocusWatch> watch_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::string why_; // where no way works, or the way broke
    std::unique_ptr<ProgramProfilesDialog> dialog_;
};

} // namespace orbo::qt
