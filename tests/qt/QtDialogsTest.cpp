// Qt's own texts of the dialogs follow the UI language, with Qt's translations as Debian ships
// them.

#include "platform/qt/QtDialogs.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace orbo::qt {
namespace {

QString cancelText() {
    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text().remove('&');
}

TEST(QtDialogsTest, OwnTextsFollowTheLanguageBackAndForth) {
    QtDialogs dialogs;
    dialogs.useLanguage(false);
    const QString second = cancelText();
    EXPECT_NE(second, "Cancel") << "Qt's translations of its own texts are not installed";
    EXPECT_TRUE(std::any_of(second.begin(), second.end(), [](QChar c) { return c.unicode() > 0x7F; }))
        << second.toStdString();
    dialogs.useLanguage(true);
    EXPECT_EQ(cancelText(), "Cancel");
    dialogs.useLanguage(false);
    EXPECT_EQ(cancelText(), second) << "switched a second time";
}

// The program's filters name their patterns in the description already; Qt shows them once.
TEST(QtDialogsTest, FilterShowsItsPatternsOnce) {
    const struct {
        const char* filter;
        const char* shown;
    } cases[] = {
        {"All Files(*.dat)|*.dat||", "All Files (*.dat)"},
        {"All Files(*.ini)|*.ini||", "All Files (*.ini)"},
        {"Pictures|*.png;*.jpg|Any|*||", "Pictures (*.png *.jpg);;Any (*)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtFileFilter(c.filter).toStdString(), c.shown) << c.filter;
}

} // namespace
} // namespace orbo::qt
