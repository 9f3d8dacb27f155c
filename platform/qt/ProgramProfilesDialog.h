#pragma once
// The program profiles dialog, of stock widgets so that the keyboard and screen readers work as
// in any Qt program: the switch of the whole feature, the rules (program, configuration), Add and
// Remove, and the programs with a window open now to add from. Each change is saved at once.

#include "app/UiLanguage.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace orbo::qt {

class QtProgramProfiles;

class ProgramProfilesDialog : public QDialog {
    Q_OBJECT
public:
    ProgramProfilesDialog(QtProgramProfiles& host, UiLanguage language);

    // Shows the rules, the way and the open windows as they are now.
    void refresh();
    UiLanguage language() const { return language_; }

private:
    void addRule();
    void removeRule();
    void setEnabled(bool enabled);
    void takeOpenWindow();
    void takeSelectedRule();
    void listOpenWindows();

    QtProgramProfiles& host_;
    UiLanguage language_;
    QCheckBox* enabled_;
    QLabel* way_;
    QTableWidget* rules_;
    QLineEdit* program_;
    QComboBox* config_;
    QLabel* problem_; // why the last Add did nothing
    QPushButton* add_;
    QPushButton* remove_;
    QTreeWidget* windows_;
};

} // namespace orbo::qt
