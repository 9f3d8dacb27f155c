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

} // namespace
} // namespace orbo::qt
