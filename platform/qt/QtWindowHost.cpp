#include "platform/qt/QtWindowHost.h"

#include "platform/qt/QtAppIcon.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtChildControls.h"
#include "platform/qt/QtFrameReport.h"
#include "platform/qt/QtTermination.h"
#include "platform/qt/X11MoveCancel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <algorithm>

namespace orbo::qt {
namespace {

Point pointOf(const QPointF& p) {
    return {static_cast<int>(p.x()), static_cast<int>(p.y())};
}

QRect toQRect(Rect r) {
    return QRect(r.x, r.y, r.width, r.height);
}

std::optional<Key> keyOf(const QKeyEvent& event) {
    // Keys with Ctrl or Alt are shortcuts of someone else's.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_Space:
        return Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Escape:
        return Key::Escape;
    }
    return std::nullopt;
}

} // namespace

QtWindowHost::QtWindowHost(QtImageCache& images)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), images_(images) {
    installAccessibility();
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Tips show as on any desktop, also while another window has the focus.
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

QIcon QtWindowHost::programIcon() {
    // The icon theme's lookup takes milliseconds; the start-up pays it while the mouse settles.
    if (!iconSet_) {
        iconSet_ = true;
        setWindowIcon(appIcon());
    }
    return windowIcon();
}

void QtWindowHost::setAppIcon() {
    programIcon();
}

void QtWindowHost::invalidate() {
    update();
}

void QtWindowHost::invalidateRects(const std::vector<Rect>& rects) {
    QRegion region;
    for (const Rect& r : rects)
        region += toQRect(r);
    update(region);
}

void QtWindowHost::updateNow() {
    repaint();
}

void QtWindowHost::post(std::function<void()> task) {
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

int QtWindowHost::scheduleOnce(std::chrono::milliseconds delay, std::function<void()> task) {
    const int id = ++lastTimerId_;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, id, timer, task = std::move(task)] {
        timers_.erase(id);
        timer->deleteLater();
        task();
    });
    timers_[id] = timer;
    timer->start(delay);
    return id;
}

void QtWindowHost::cancelScheduled(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end())
        return;
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

std::chrono::steady_clock::time_point QtWindowHost::now() const {
    return std::chrono::steady_clock::now();
}

void QtWindowHost::setShape(Size size, const std::vector<Rect>& rects) {
    setFixedSize(size.width, size.height);
    shaped_ = true;
    QRegion region;
    std::vector<QRect> qrects;
    qrects.reserve(rects.size());
    for (const Rect& r : rects)
        qrects.push_back(toQRect(r));
    region.setRects(qrects.data(), static_cast<int>(qrects.size()));
    // Qt takes an empty mask for no mask at all, which would show the whole window; a shape with
    // no pixels is a window with nothing visible, so its mask lies wholly outside it.
    if (region.isEmpty())
        region = QRect(-1, -1, 1, 1);
    setMask(region);
}

void QtWindowHost::setTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

void QtWindowHost::show() {
    // Shown again, the window goes back to exactly where it was hidden. A window manager places
    // a window that is mapped anew as it placed it first, unless the window asks for a position
    // of its own; setting the position on the window itself makes Qt ask (as the client area's
    // place, so no frame is counted), even when Qt believes the window is there already.
    if (hiddenAt_ && !QWidget::isVisible() && windowHandle() != nullptr)
        windowHandle()->setPosition(*hiddenAt_);
    hiddenAt_.reset();
    setAppIcon();
    QWidget::show();
}

void QtWindowHost::hide() {
    if (QWidget::isVisible())
        hiddenAt_ = geometry().topLeft();
    QWidget::hide();
}

void QtWindowHost::minimise() {
    // Asked from inside the first show, the window manager may not have mapped the window yet.
    // A window hidden meanwhile (hiding to the tray minimises first) stays hidden.
    QTimer::singleShot(0, this, [this] {
        if (QWidget::isVisible())
            showMinimized();
    });
}

void QtWindowHost::restore() {
    showNormal();
    raise();
    activateWindow();
}

bool QtWindowHost::isMinimised() const {
    return isMinimized();
}

bool QtWindowHost::isVisible() const {
    return QWidget::isVisible();
}

void QtWindowHost::setToolTip(const std::string& text, Rect area) {
    toolTip_ = QString::fromStdString(text);
    toolTipArea_ = toQRect(area);
    // A tip on show follows at once (the slider's value along the slider); a new one waits for
    // the desktop's delay.
    if (!QToolTip::isVisible())
        return;
    if (toolTip_.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), toolTip_, this, toolTipArea_);
}

void QtWindowHost::startMove(Point point) {
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) {
        systemMoveAsked_ = true;
        return;
    }
    dragging_ = true;
    dragOffset_ = QPoint(point.x, point.y);
}

void QtWindowHost::createChild(ChildControl control, Rect rect, const FontSpec& font) {
    destroyChild(control);
    QWidget* child = nullptr;
    if (control == ChildControl::MacroList || control == ChildControl::EventList)
        child = new QtListBox(this, control, childClient_);
    else
        child = new QtEditBox(this, control, childClient_);
    child->setFont(QtCanvas::fontFor(font));
    child->setGeometry(toQRect(rect));
    child->installEventFilter(this);
    child->show();
    children_[control] = child;
}

void QtWindowHost::destroyChild(ChildControl control) {
    auto it = children_.find(control);
    if (it == children_.end())
        return;
    // Out of the table first: nothing may reach the control while it is being destroyed.
    QWidget* child = it->second.data();
    children_.erase(it);
    delete child;
}

ListBox* QtWindowHost::listBox(ChildControl control) {
    auto it = children_.find(control);
    return it == children_.end() ? nullptr : dynamic_cast<QtListBox*>(it->second.data());
}

EditBox* QtWindowHost::editBox(ChildControl control) {
    auto it = children_.find(control);
    return it == children_.end() ? nullptr : dynamic_cast<QtEditBox*>(it->second.data());
}

void QtWindowHost::focusChild(std::optional<ChildControl> control) {
    if (control) {
        auto it = children_.find(*control);
        if (it != children_.end() && it->second)
            it->second->setFocus(Qt::TabFocusReason);
        return;
    }
    setFocus(Qt::TabFocusReason);
}

std::optional<ChildControl> QtWindowHost::focusedChild() const {
    const QWidget* focused = QApplication::focusWidget();
    for (const auto& [control, child] : children_)
        if (child && focused != nullptr && (focused == child || child->isAncestorOf(focused)))
            return control;
    return std::nullopt;
}

std::vector<AccessControl> QtWindowHost::accessControls() const {
    return client_ != nullptr ? client_->accessControls() : std::vector<AccessControl>{};
}

void QtWindowHost::accessAction(int index, AccessAction action) {
    if (client_ != nullptr && index >= 0)
        client_->onAccessAction(static_cast<std::size_t>(index), action);
}

QWidget* QtWindowHost::childWidget(ChildControl control) const {
    auto it = children_.find(control);
    return it == children_.end() ? nullptr : it->second.data();
}

void QtWindowHost::endModal(int result) {
    ended_ = true;
    QWidget::hide();
    QCoreApplication::exit(result);
}

bool QtWindowHost::endRequested() const {
    return terminationPending();
}

void QtWindowHost::requestRepaint() {
    post([this] { update(); });
}

void QtWindowHost::paintEvent(QPaintEvent*) {
    if (client_ == nullptr || !shaped_)
        return;
    // Straight into the window's backing store, which holds the frame anyway and follows the
    // screen's ratio; the page paints every pixel, so nothing of the last frame shows through.
    {
        QtCanvas canvas(*this, images_);
        client_->onPaint(canvas);
    }
    notifyAccessibility(*this, *this);
    painted_ = true;
    reportFrame("main");
}

void QtWindowHost::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_ && client_ != nullptr) {
        shownOnce_ = true;
        client_->onFirstShow();
    }
}

void QtWindowHost::mouseMoveEvent(QMouseEvent* event) {
    // The window follows the pointer only while the button is held.
    if (dragging_ && !(event->buttons() & Qt::LeftButton))
        dragging_ = false;
    if (dragging_) {
        move(event->globalPosition().toPoint() - dragOffset_);
        return;
    }
    if (client_ != nullptr)
        client_->onPointerMove(pointOf(event->position()));
}

void QtWindowHost::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        reportPress("main");
        systemMoveAsked_ = false;
        if (client_ != nullptr) {
            // A press acts on the control under the pointer, which the window learns from pointer
            // moves. X11 may give none before the press: a window manager's click-to-focus grab
            // makes the window see the pointer leave and come back with no move in between.
            client_->onPointerMove(pointOf(event->position()));
            inPress_ = true;
            blockedInPress_ = false;
            client_->onLeftDown(pointOf(event->position()));
            inPress_ = false;
            if (blockedInPress_ && client_ != nullptr)
                client_->onPressTakenAway();
        }
    }
}

void QtWindowHost::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The menu opens once the release has been handled, so that it sees only later clicks.
        const QPoint at = event->globalPosition().toPoint();
        QTimer::singleShot(0, this, [this, at] {
            if (client_ != nullptr)
                client_->onWindowMenu({at.x(), at.y()});
        });
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (dragging_) {
        dragging_ = false;
        return;
    }
    if (systemMoveAsked_) {
        // Once the window manager runs the move, the release goes to it. A release that reaches
        // the window came before the manager took the pointer: without a cancel it would start
        // a move with no button held, and the window would stick to the pointer.
        systemMoveAsked_ = false;
        cancelSystemMove(*this);
        return;
    }
    if (client_ != nullptr)
        client_->onLeftUp(pointOf(event->position()));
}

void QtWindowHost::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (client_ != nullptr)
        client_->onPointerLeave();
}

void QtWindowHost::keyPressEvent(QKeyEvent* event) {
    if (client_ != nullptr && event->key() == Qt::Key_Space &&
        event->modifiers() == Qt::AltModifier) {
        client_->onWindowMenu(pointOf(mapToGlobal(QPointF(0, 0))));
        return;
    }
    // Keys a child control leaves unused come here too; they are not for the skinned controls.
    const auto key = keyOf(*event);
    if (client_ != nullptr && key && !focusedChild() && client_->onKey(*key))
        return;
    QWidget::keyPressEvent(event);
}

bool QtWindowHost::takeTab(QEvent* event) {
    if (event->type() != QEvent::KeyPress || client_ == nullptr)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool backwards = key->key() == Qt::Key_Backtab ||
                           (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    return client_->onKey(backwards ? Key::BackTab : Key::Tab);
}

bool QtWindowHost::event(QEvent* event) {
    if (takeTab(event))
        return true;
    // A dialog takes its owner's icon as it is made: a message of the start-up shows before the
    // icon would otherwise be looked up.
    if (event->type() == QEvent::ChildAdded &&
        static_cast<QChildEvent*>(event)->child()->isWidgetType())
        setAppIcon();
    if (event->type() == QEvent::WindowBlocked && inPress_)
        blockedInPress_ = true;
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (toolTip_.isEmpty() || !toolTipArea_.contains(help->pos()))
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), toolTip_, this, toolTipArea_);
        return true;
    }
    return QWidget::event(event);
}

// Only real key presses move the library's focus: Qt also moves the focus on when a focused
// child control goes away, which is no Tab of the user's.
bool QtWindowHost::eventFilter(QObject* watched, QEvent* event) {
    if (children_.end() != std::find_if(children_.begin(), children_.end(), [watched](auto& c) {
            return c.second.data() == watched;
        }) &&
        takeTab(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void QtWindowHost::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    // Closing the window only hides it; the program ends from its own exit command.
    event->ignore();
    if (client_ != nullptr)
        client_->onCloseButton();
}

} // namespace orbo::qt
