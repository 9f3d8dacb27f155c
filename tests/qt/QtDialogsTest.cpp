// Qt's own texts of the dialogs follow the UI language, with Qt's translations as Debian ships
// them.

#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtScreenArea.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace orbo::qt {
namespace {

QString cancelText() {
    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text().remove('&');
}

TEST(QtDialogsTest, OwnTextsFollowTheLanguageBackAndForth) {
    QtDialogs dialogs;
    dialogs.useLanguage(UiLanguage::Second);
    const QString second = cancelText();
    EXPECT_NE(second, "Cancel") << "Qt's translations of its own texts are not installed";
    EXPECT_TRUE(std::any_of(second.begin(), second.end(), [](QChar c) { return c.unicode() > 0x7F; }))
        << second.toStdString();
    dialogs.useLanguage(UiLanguage::English);
    EXPECT_EQ(cancelText(), "Cancel");
    dialogs.useLanguage(UiLanguage::Second);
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

// A short text under a long title still gets a box that shows the title whole, and a box with no
// window shown to stand over (the window hidden at a start without the mouse) opens in the middle
// of the screen that holds the pointer.
TEST(QtDialogsTest, MessageBoxesShowTheirTitleAndStandInTheMiddle) {
    const QString name = QCoreApplication::applicationName();
    const QString title = "A title far longer than the short text of the box below it";
    QCoreApplication::setApplicationName(title);
    QWidget hidden;
    hidden.setGeometry(0, 0, 100, 100);
    for (QWidget* owner : {static_cast<QWidget*>(nullptr), &hidden}) {
        SCOPED_TRACE(owner ? "hidden owner" : "no owner");
        QtDialogs dialogs;
        dialogs.setOwner(owner);
        QRect seen;
        QTimer poll;
        const QDeadlineTimer deadline(10000);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                seen = box->geometry();
                box->button(QMessageBox::Ok)->click();
            } else if (deadline.hasExpired()) {
                QApplication::exit(1);
            }
        });
        poll.start(20);
        dialogs.messageBox("Short", MessageBoxStyle::Ok);
        ASSERT_TRUE(seen.isValid()) << "the box never showed";
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GT(seen.width(), QFontMetrics(bold).horizontalAdvance(title) + 100);
        const Rect screen = screenAreaAt(QCursor::pos());
        const QPoint middle(screen.x + screen.width / 2, screen.y + screen.height / 2);
        EXPECT_LE((seen.center() - middle).manhattanLength(), 20)
            << seen.center().x() << "," << seen.center().y();
    }
    QCoreApplication::setApplicationName(name);
}

} // namespace
} // namespace orbo::qt
