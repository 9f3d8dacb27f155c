/*
 * Turns a library popup into a Qt window: a widget passes paint, pointer and accessibility events
 * to its PopupClient, and the Handle given to the caller steers that widget. Painting goes through
 * a back buffer that setShape() first creates, so nothing is drawn before a shape is set. A modal
 * popup runs a nested event loop in runModal() until endModal() or the handle's destruction ends
 * it. The client is borrowed, so it must live until the handle is destroyed, which cuts the link.
 * Qt parentage may delete the widget earlier, and the handle's calls then do nothing.
 */
#include "platform/qt/QtPopupWindows.h"

#include "platform/qt/QtAccessibility.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFrameReport.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace orbo::qt {
namespace {

// Drops the fraction instead of rounding: 12.7 becomes 12, the pixel that holds the position.
Point pointOf(const QPointF& p) {
    return {static_cast<int>(p.x()), static_cast<int>(p.y())};
}

class PopupWidget : public QWidget, public AccessibleSurface {
public:
    PopupWidget(PopupClient& client, PopupKind kind, QWidget& owner, QWidget& mainWindow,
                QtImageCache& images)
        : QWidget(&owner, kind == PopupKind::Modal
                              ? Qt::Dialog | Qt::FramelessWindowHint
                              : Qt::Tool | Qt::FramelessWindowHint |
                                    Qt::WindowDoesNotAcceptFocus),
          client_(&client), kind_(kind), mainWindow_(&mainWindow), images_(images) {
        // Without tracking, Qt sends moves only while a button is held, and hovering would go
        // unseen.
        setMouseTracking(true);
        // The client's picture covers the window, so Qt need not clear it before each paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        installAccessibility();
        if (kind == PopupKind::Modal) {
            setWindowModality(Qt::ApplicationModal);
        } else {
            setAttribute(Qt::WA_ShowWithoutActivating);
            // Only modeless popups watch the main window; a modal one blocks it instead.
            mainWindow.installEventFilter(this);
        }
    }

    // The library window is gone; events that still arrive go nowhere.
    void detach() {
        // Leaves result_ alone, so a dialog whose handle goes while it runs returns 2 unless
        // endModal() came first.
        client_ = nullptr;
        if (loop_ != nullptr)
            loop_->exit();
    }

    void setShape(Size size, const std::vector<Rect>& rects) {
        // At least 1 by 1, so an empty size still gives a window and a buffer that can exist.
        setFixedSize(std::max(size.width, 1), std::max(size.height, 1));
        // The parameter hides the widget's size(), hence the qualified call: the buffer follows
        // the size after the clamp above.
        fitBackBuffer(buffer_, QWidget::size(), devicePixelRatioF());
        QRegion region;
        for (const Rect& r : rects)
            region += QRect(r.x, r.y, r.width, r.height);
        // An empty mask means no mask to Qt; a region outside the window shows nothing.
        setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
    }

    std::vector<AccessControl> accessControls() const override {
        return client_ != nullptr ? client_->accessControls() : std::vector<AccessControl>{};
    }
    void accessAction(int index, AccessAction action) override {
        // A negative index is dropped before the cast, which would turn -1 into a huge unsigned
        // value.
        if (client_ != nullptr && index >= 0)
            client_->onAccessAction(static_cast<std::size_t>(index), action);
    }
    QAccessible::Role surfaceRole() const override {
        return kind_ == PopupKind::Modal ? QAccessible::Dialog : QAccessible::PopupMenu;
    }
    // The main window hands its keys to the picker open over it.
    bool takesKeys(const QWidget& host) const override { return host.isVisible(); }
    std::string surfaceName() const override {
        return client_ != nullptr ? client_->accessName() : std::string();
    }

    int runModal() {
        show();
        raise();
        activateWindow();
        QEventLoop loop;
        loop_ = &loop;
        // endModal() may have come before loop_ was set, for instance from an event handled during
        // show(). It could then only record the result, and exec() would wait for an exit already
        // past.
        if (!ended_)
            loop.exec();
        loop_ = nullptr;
        hide();
        return result_;
    }

    // The first result stands: Enter followed by a close request still returns 1. ended_ is never
    // reset, so each widget gives one modal answer.
    void endModal(int result) {
        if (ended_)
            return;
        ended_ = true;
        result_ = result;
        if (loop_ != nullptr)
            loop_->exit();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (client_ == nullptr || buffer_.isNull())
            return;
        // Fitted again at each paint, since the pixel ratio can change after setShape(), as when
        // the window moves to another screen.
        fitBackBuffer(buffer_, size(), devicePixelRatioF());
        {
            // The inner scope destroys the canvas before the buffer is drawn to the window.
            QtCanvas canvas(buffer_, images_);
            client_->onPaint(canvas);
        }
        QPainter(this).drawImage(0, 0, buffer_);
        notifyAccessibility(*this, *this);
        reportFrame("popup");
    }

    void showEvent(QShowEvent* event) override {
        shownUnder_ = QCursor::pos();
        pointerMoved_ = false;
        QWidget::showEvent(event);
    }

    // As in any desktop menu, a window that appears under a resting pointer is hovered once the
    // pointer moves, not before: the row the keys lit stays the one Enter picks.
    void enterEvent(QEnterEvent* event) override { pointerAt(*event); }
    void mouseMoveEvent(QMouseEvent* event) override { pointerAt(*event); }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            reportPress("popup");
        if (client_ != nullptr && event->button() == Qt::LeftButton)
            client_->onLeftDown(pointOf(event->position()));
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (client_ != nullptr && event->button() == Qt::LeftButton)
            client_->onLeftUp(pointOf(event->position()));
    }

    // The dialog's standard keys.
    void keyPressEvent(QKeyEvent* event) override {
        if (kind_ != PopupKind::Modal)
            return QWidget::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            endModal(1);
        else if (event->key() == Qt::Key_Escape)
            endModal(2);
        else
            QWidget::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        // Refusing the close keeps Qt from hiding the window itself; a modal one is hidden by
        // runModal() once its loop ends, and a modeless one stays until its client or handle acts.
        event->ignore();
        if (kind_ == PopupKind::Modal)
            endModal(2);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool ownerGone =
            event->type() == QEvent::Hide ||
            (event->type() == QEvent::WindowStateChange && mainWindow_->isMinimized());
        if (watched == mainWindow_ && ownerGone && client_ != nullptr)
            client_->onOwnerHidden();
        // The event is only observed; the main window still handles it.
        return false;
    }

private:
    void pointerAt(const QSinglePointEvent& event) {
        // Shown under a pointer at (500, 300), an enter event there is held back. A move to (501,
        // 300) sets the flag, and it stays set until the next show, even if the pointer returns.
        pointerMoved_ = pointerMoved_ || event.globalPosition().toPoint() != shownUnder_;
        if (client_ != nullptr && pointerMoved_)
            client_->onPointerMove(pointOf(event.position()));
    }

    PopupClient* client_;
    PopupKind kind_;
    QPointer<QWidget> mainWindow_;
    QtImageCache& images_;
    QImage buffer_;
    QEventLoop* loop_ = nullptr;
    bool ended_ = false;
    // What runModal() returns when nothing else was chosen, the same as for Escape or a close
    // request.
    int result_ = 2;
    QPoint shownUnder_; // where the pointer was when the window appeared
    bool pointerMoved_ = false;
};

class Handle : public PopupWindow {
public:
    explicit Handle(PopupWidget* widget) : widget_(widget) {}
    ~Handle() override {
        if (widget_.isNull())
            return;
        widget_->detach();
        widget_->hide();
        // The handle may go from inside the widget's own event handler.
        widget_->deleteLater();
    }

    QWidget* widget() const { return widget_.data(); }

    void setShape(Size size, const std::vector<Rect>& rects) override {
        if (widget_)
            widget_->setShape(size, rects);
    }
    void moveTo(Point screenPoint) override {
        if (widget_)
            widget_->move(screenPoint.x, screenPoint.y);
    }
    void show() override {
        if (widget_)
            widget_->show();
    }
    void invalidate() override {
        if (widget_)
            widget_->update();
    }
    int runModal() override { return widget_ ? widget_->runModal() : 2; }
    void endModal(int result) override {
        if (widget_)
            widget_->endModal(result);
    }

private:
    // Becomes null when Qt deletes the widget along with its owner, so it is tested before each
    // use.
    QPointer<PopupWidget> widget_;
};

} // namespace

QtPopupWindows::QtPopupWindows(QtImageCache& images, QWidget& mainWindow)
    : images_(images), mainWindow_(mainWindow) {}

std::unique_ptr<PopupWindow> QtPopupWindows::createPopup(PopupClient& client, PopupKind kind,
                                                         const PopupWindow* owner) {
    QWidget* ownerWidget = &mainWindow_;
    // A null owner, or one whose widget is gone, leaves the main window as owner. A popup opened
    // from another popup belongs to that one and stacks above it.
    if (const auto* handle = dynamic_cast<const Handle*>(owner); handle && handle->widget())
        ownerWidget = handle->widget();
    return std::make_unique<Handle>(
        new PopupWidget(client, kind, *ownerWidget, mainWindow_, images_));
}

Rect QtPopupWindows::screenAt(Point point) const {
    const QScreen* screen = QGuiApplication::screenAt(QPoint(point.x, point.y));
    // The point may lie on no screen, as in a gap between monitors of different heights.
    if (screen == nullptr)
        screen = mainWindow_.screen();
    const QRect r = screen->availableGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

Point QtPopupWindows::mainWindowOrigin() const {
    // The corner of the window's content, inside any frame the window manager adds.
    const QPoint origin = mainWindow_.mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y()};
}

} // namespace orbo::qt
