// A window that the X server gave the input focus back to while a dialog of ours still blocked
// it: once the dialog is gone, the toolkit counts it active again, so that its focus is told to a
// screen reader and its keys act.

#include "platform/qt/QtDialogs.h"
#include "tests/qt/RunTree.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace orbo::qt {
namespace {

using test::waitUntil;

TEST(X11FocusReturn, TheWindowIsActiveAgainOnceTheDialogThatBlockedItEnds) {
    if (qGuiApp == nullptr)
        GTEST_SKIP() << "no X display";
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QtDialogs dialogs;
    dialogs.setOwner(&window);
    bool focusGivenBack = false;
    bool boxStayedInactive = false;
    // A box that never becomes active again is closed at the deadline, so the test fails saying so
    // instead of waiting for ever.
    const QDeadlineTimer deadline(20000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && deadline.hasExpired()) {
            boxStayedInactive = true;
            box->button(QMessageBox::Ok)->click();
            return;
        }
        if (box == nullptr || !box->isVisible() || !box->isActiveWindow())
            return;
        if (!focusGivenBack) {
            // As a window manager does when the dialog is about to go: the focus to the window
            // the dialog stood over, while the dialog still blocks it.
            xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_POINTER_ROOT,
                                static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
            xcb_flush(x11->connection());
            focusGivenBack = true;
            return;
        }
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(200);
    dialogs.messageBox("Short", MessageBoxStyle::Ok);
    poll.stop();
    ASSERT_FALSE(boxStayedInactive) << "the box was not active again within 20 s";
    ASSERT_TRUE(focusGivenBack);
    EXPECT_TRUE(waitUntil([&] { return window.isActiveWindow(); }, 5000))
        << "the window has the input focus but is not active";
}

} // namespace
} // namespace orbo::qt
