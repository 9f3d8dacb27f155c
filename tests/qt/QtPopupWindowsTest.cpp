// The Qt popups: the modal dialog's own keys, shapes, and a popup that goes away from inside
// its own event handler.

#include "platform/qt/QtPopupWindows.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace orbo::qt {
namespace {

// A client that records the events it gets and may drop its own window on a release.
class Client : public PopupClient {
public:
    void onPaint(Canvas&) override { ++paints; }
    void onPointerMove(Point point) override { moves.push_back(point); }
    void onLeftDown(Point) override {}
    // Destroys the popup's handle while the popup is still delivering this release to the client.
    void onLeftUp(Point) override {
        ++releases;
        window.reset();
    }

    std::unique_ptr<PopupWindow> window;
    std::vector<Point> moves;
    int paints = 0;
    int releases = 0;
};

// The popup widget a handle stands for: the newest top-level window that is not the owner.
QWidget* popupWidget(const QWidget& owner) {
    // Windows not yet shown are passed over, and null comes back when none is left. With several
    // popups open the last in Qt's list wins, so the tests keep one open at a time.
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &owner && w->isVisible())
            found = w;
    return found;
}

class QtPopups : public ::testing::Test {
protected:
    QtImageCache images;
    QWidget mainWindow;
    // Must stay below the two members it is built from: members are constructed in order of
    // declaration and destroyed in reverse.
    QtPopupWindows popups{images, mainWindow};

    void SetUp() override {
        mainWindow.setGeometry(100, 100, 300, 200);
        mainWindow.show();
    }

    // runModal() blocks, so the key press is queued first: the zero timer can fire only once
    // events are being processed, when the dialog is up and popupWidget() can find it. The client
    // is local, so each call gets a fresh dialog.
    int runModalWithKey(int key) {
        Client client;
        client.window = popups.createPopup(client, PopupKind::Modal, nullptr);
        client.window->setShape({50, 40}, {{0, 0, 50, 40}});
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = popupWidget(mainWindow))
                QTest::keyClick(dialog, Qt::Key(key));
        });
        return client.window->runModal();
    }
};

TEST_F(QtPopups, ModalDialogEndsWithOneOnEnterAndTwoOnEscape) {
    // Qt has separate codes for the main Return key and the keypad's Enter; both must confirm.
    EXPECT_EQ(runModalWithKey(Qt::Key_Return), 1);
    EXPECT_EQ(runModalWithKey(Qt::Key_Enter), 1);
    EXPECT_EQ(runModalWithKey(Qt::Key_Escape), 2);
}

TEST_F(QtPopups, ModalDialogClosedByTheWindowManagerEndsWithTwo) {
    Client client;
    client.window = popups.createPopup(client, PopupKind::Modal, nullptr);
    client.window->setShape({50, 40}, {{0, 0, 50, 40}});
    // close() takes the place of the window manager's request, and the result must equal that of
    // Escape.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = popupWidget(mainWindow))
            dialog->close();
    });
    EXPECT_EQ(client.window->runModal(), 2);
}

TEST_F(QtPopups, ShapesAndAnEmptyShapeShowsNothing) {
    Client client;
    client.window = popups.createPopup(client, PopupKind::Modeless, nullptr);
    // Two bands, rows 0 to 9 and 20 to 29: y 25 is in the second, y 15 in the gap between them.
    client.window->setShape({60, 30}, {{0, 0, 60, 10}, {0, 20, 60, 10}});
    client.window->moveTo({20, 30});
    client.window->show();
    QWidget* popup = popupWidget(mainWindow);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->size(), QSize(60, 30));
    EXPECT_TRUE(popup->mask().contains(QPoint(5, 25)));
    EXPECT_FALSE(popup->mask().contains(QPoint(5, 15)));
    EXPECT_EQ(popup->parentWidget(), &mainWindow);

    client.window->setShape({60, 30}, {});
    EXPECT_FALSE(popup->mask().isEmpty()) << "an empty mask would show the whole window";
    // The mask has to hold some pixels, yet none within the widget's own rectangle.
    EXPECT_TRUE((popup->mask() & QRegion(popup->rect())).isEmpty());
}

TEST_F(QtPopups, APopupMayGoFromInsideItsOwnRelease) {
    Client client;
    client.window = popups.createPopup(client, PopupKind::Modeless, nullptr);
    client.window->setShape({60, 30}, {{0, 0, 60, 30}});
    client.window->show();
    // A QPointer turns null when its widget is destroyed, so the end of the popup can be watched
    // without a dangling pointer.
    QPointer<QWidget> popup = popupWidget(mainWindow);
    ASSERT_FALSE(popup.isNull());
    QTest::mouseMove(popup, QPoint(10, 10));
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(client.releases, 1);
    EXPECT_EQ(client.window, nullptr);
    // The handle is gone at once, but the widget may outlive it for a while; waiting runs the
    // event loop, where a deferred deletion can happen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isNull(); }, 2000));
}

TEST_F(QtPopups, MinimisingTheMainWindowTellsTheOpenPopups) {
    struct Watcher : Client {
        void onOwnerHidden() override { ++hidden; }
        int hidden = 0;
    } client;
    client.window = popups.createPopup(client, PopupKind::Modeless, nullptr);
    client.window->setShape({60, 30}, {{0, 0, 60, 30}});
    client.window->show();
    mainWindow.hide();
    // Being told more than once is accepted; being told nothing is not.
    EXPECT_GE(client.hidden, 1);
}

} // namespace
} // namespace orbo::qt
