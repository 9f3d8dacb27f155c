#pragma once
// A frameless, shaped top-level window that hands its events to a library window and paints it
// through a Canvas into a back buffer.

#include "platform/WindowHost.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <map>

namespace orbo::qt {

class QtWindowHost : public QWidget, public WindowHost {
    Q_OBJECT
public:
    QtWindowHost();

    void setClient(WindowClient* client) override { client_ = client; }
    void invalidate() override;
    void invalidateRects(const std::vector<Rect>& rects) override;
    void updateNow() override;
    void post(std::function<void()> task) override;
    void setShape(Size size, const std::vector<Rect>& rects) override;
    void setTitle(const std::string& title) override;
    void show() override;
    void hide() override;
    void minimise() override;
    void restore() override;
    bool isMinimised() const override;
    bool isVisible() const override;
    void startMove(Point point) override;
    void createChild(ChildControl control, Rect rect) override;
    void destroyChild(ChildControl control) override;
    void endModal(int result) override;

    bool ended() const { return ended_; }
    int result() const { return result_; }
    // Whether a frame has been painted since the window was shown.
    bool painted() const { return painted_; }

signals:
    void firstFramePainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    WindowClient* client_ = nullptr;
    QPixmap buffer_;
    std::map<ChildControl, QPointer<QWidget>> children_;
    bool ended_ = false;
    int result_ = 0;
    bool painted_ = false;
    bool shownOnce_ = false;
    // Set while the window follows the pointer because the window manager could not move it.
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace orbo::qt
