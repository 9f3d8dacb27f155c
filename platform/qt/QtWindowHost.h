#pragma once
// A frameless, shaped top-level window that hands its events to a library window and paints it
// through a Canvas into a back buffer.

#include "platform/Repaint.h"
#include "platform/WindowHost.h"
#include "platform/qt/QtAccessibility.h"
#include "platform/qt/QtImageCache.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>

class QTimer;

namespace orbo::qt {

class QtWindowHost : public QWidget,
                     public WindowHost,
                     public RepaintRequester,
                     public AccessibleSurface {
    Q_OBJECT
public:
    explicit QtWindowHost(QtImageCache& images);

    void setClient(WindowClient* client) override { client_ = client; }
    void invalidate() override;
    void invalidateRects(const std::vector<Rect>& rects) override;
    void updateNow() override;
    void post(std::function<void()> task) override;
    int scheduleOnce(std::chrono::milliseconds delay, std::function<void()> task) override;
    void cancelScheduled(int id) override;
    std::chrono::steady_clock::time_point now() const override;
    void setShape(Size size, const std::vector<Rect>& rects) override;
    void setTitle(const std::string& title) override;
    void setAppIcon() override;
    // The program's icon, looked up on the first call; also the notification area's.
    QIcon programIcon();
    void show() override;
    void hide() override;
    void minimise() override;
    void restore() override;
    bool isMinimised() const override;
    bool isVisible() const override;
    void setToolTip(const std::string& text, Rect area) override;
    void startMove(Point point) override;
    void createChild(ChildControl control, Rect rect, const FontSpec& font) override;
    void destroyChild(ChildControl control) override;
    ListBox* listBox(ChildControl control) override;
    EditBox* editBox(ChildControl control) override;
    void setChildClient(ChildControlClient* client) override { childClient_ = client; }
    void focusChild(std::optional<ChildControl> control) override;
    std::optional<ChildControl> focusedChild() const override;
    void endModal(int result) override;
    bool endRequested() const override;
    void requestRepaint() override;

    std::vector<AccessControl> accessControls() const override;
    void accessAction(int index, AccessAction action) override;
    QAccessible::Role surfaceRole() const override { return QAccessible::Window; }
    QWidget* childWidget(ChildControl control) const override;

    bool ended() const { return ended_; }
    // Whether a frame has been painted since the window was shown.
    bool painted() const { return painted_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Tab or Shift+Tab for the window or one of its child controls: the library keeps the order.
    bool takeTab(QEvent* event);

    QtImageCache& images_;
    WindowClient* client_ = nullptr;
    ChildControlClient* childClient_ = nullptr;
    std::map<ChildControl, QPointer<QWidget>> children_;
    std::map<int, QTimer*> timers_;
    int lastTimerId_ = 0;
    bool ended_ = false;
    bool shaped_ = false; // nothing is painted before the window has its size
    bool painted_ = false;
    bool shownOnce_ = false;
    bool iconSet_ = false;
    // Set while the window follows the pointer because the window manager could not move it.
    bool dragging_ = false;
    QPoint dragOffset_;
    // Set from the press that asked the window manager to move the window until the next press.
    bool systemMoveAsked_ = false;
    QString toolTip_;
    QRect toolTipArea_;
    // Set while the client handles a press; a modal window that blocks this one meanwhile takes
    // the press's release.
    bool inPress_ = false;
    bool blockedInPress_ = false;
    // Where the window's top-left corner was on the screen when it was last hidden.
    std::optional<QPoint> hiddenAt_;
};

} // namespace orbo::qt
