// The program profiles dialog driven by its keys, as a keyboard user drives it: every change is
// in the rules file at once, a name no rule can hold changes nothing and says why, and a rule
// that cannot be saved stays out of the table.

#include "platform/qt/ProgramProfilesDialog.h"
#include "app/AppState.h"
#include "config/ProgramRules.h"
#include "platform/qt/QtProgramProfiles.h"
#include "tests/doubles/MemoryProfileFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace orbo::qt {
namespace {

class RefusingFiles : public sim::MemoryProfileFiles {
public:
    bool writeValues(const std::string& path, std::span<const IniWrite> writes) override {
        return !refuse && sim::MemoryProfileFiles::writeValues(path, writes);
    }
    bool refuse = false;
};

class ProgramProfilesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.paths = makePaths("/nowhere");
        state.uiLanguage = UiLanguage::English;
        host.showDialog();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<ProgramProfilesDialog*>(widget))
                dialog = found;
        ASSERT_NE(dialog, nullptr);
        program = dialog->findChild<QLineEdit*>();
        config = dialog->findChild<QComboBox*>();
        table = dialog->findChild<QTableWidget*>();
        ASSERT_TRUE(program && config && table);
    }

    ProgramRules saved() { return readProgramRules(files, state.paths.programsPath()); }

    // Types a rule as a keyboard user does: the program's box, its name, the configuration, Enter.
    void addByKeys(const QString& name, int configIndex) {
        program->setFocus();
        program->clear();
        QTest::keyClicks(program, name);
        config->setCurrentIndex(configIndex);
        QTest::keyClick(program, Qt::Key_Return);
    }

    QPushButton* button(const char* text) {
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text().remove('&') == text)
                return b;
        return nullptr;
    }

    AppState state;
    RefusingFiles files;
    QtProgramProfiles host{state, files};
    ProgramProfilesDialog* dialog = nullptr;
    QLineEdit* program = nullptr;
    QComboBox* config = nullptr;
    QTableWidget* table = nullptr;
};

TEST_F(ProgramProfilesDialogTest, EnterAddsTheRuleAndLeavesTheDialogOpen) {
    addByKeys("Game", 2);
    EXPECT_TRUE(dialog->isVisible()) << "Enter closed the dialog";
    ProgramRules rules = saved();
    ASSERT_EQ(rules.rules.size(), 1u);
    EXPECT_EQ(rules.rules[0].program, "Game");
    EXPECT_EQ(rules.rules[0].config, 3);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), "Game");

    addByKeys("GAME", 4); // the same program: its configuration changes
    rules = saved();
    ASSERT_EQ(rules.rules.size(), 1u);
    EXPECT_EQ(rules.rules[0].config, 5);

    table->setFocus();
    table->selectRow(0);
    ASSERT_NE(button("Remove"), nullptr);
    QTest::keyClick(button("Remove"), Qt::Key_Space);
    EXPECT_TRUE(saved().rules.empty());
    EXPECT_EQ(table->rowCount(), 0);

    auto* enabled = dialog->findChild<QCheckBox*>();
    enabled->setFocus();
    QTest::keyClick(enabled, Qt::Key_Space);
    EXPECT_FALSE(saved().enabled);
}

TEST_F(ProgramProfilesDialogTest, ANameNoRuleCanHoldChangesNothingAndSaysWhy) {
    addByKeys("   ", 0);
    EXPECT_TRUE(saved().rules.empty());
    EXPECT_EQ(table->rowCount(), 0);
    const auto labels = dialog->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
        return l->isVisible() && l->text().startsWith("Name a program");
    }));
    EXPECT_EQ(dialog->focusWidget(), program);
}

TEST_F(ProgramProfilesDialogTest, ARuleThatCannotBeSavedIsNotShownAsKept) {
    addByKeys("Kept", 0);
    files.refuse = true;
    addByKeys("Lost", 1);
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), "Kept");
    EXPECT_EQ(host.rules().rules.size(), 1u);
}

// With its title bar the dialog fits in the screen's free area, Close included, also on a screen
// lower than the dialog would like to be (run so by the test OnALowScreen).
TEST_F(ProgramProfilesDialogTest, OpensWithinTheScreensFreeAreaWithCloseOnIt) {
    const QRect free = dialog->screen()->availableGeometry();
    const int titleBar = dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
    EXPECT_LE(dialog->height() + titleBar, free.height());
    EXPECT_LE(dialog->width(), free.width());
    QPushButton* close = button("Close");
    ASSERT_NE(close, nullptr);
    const QRect closeOnScreen(close->mapToGlobal(QPoint(0, 0)), close->size());
    EXPECT_TRUE(free.contains(closeOnScreen))
        << "Close at y " << closeOnScreen.top() << ".." << closeOnScreen.bottom() << ", screen to "
        << free.bottom();
}

} // namespace
} // namespace orbo::qt
