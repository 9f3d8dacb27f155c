#include "platform/qt/QtPopupMenus.h"

#include "platform/qt/QtCanvas.h"

#include <QCursor>
#include <QEventLoop>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

namespace orbo::qt {
namespace {

class DrawnPopup : public QWidget {
public:
    DrawnPopup(const DrawnMenu& menu, int parent, QtImageCache& images)
        : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), menu_(menu), images_(images) {
        setMouseTracking(true);
        int width = 0;
        int y = 0;
        for (int item : menu.itemsOf(parent)) {
            const Size size = menu.measureItem(item);
            items_.push_back({item, QRect(0, y, 0, size.height)});
            width = std::max(width, size.width);
            y += size.height;
        }
        // The popup is as wide as its widest item, as the desktop's menus are.
        for (auto& entry : items_)
            entry.rect.setWidth(width);
        setFixedSize(std::max(width, 1), std::max(y, 1));
    }

    int run(QPoint at) {
        move(at);
        show();
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
        return chosen_;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QtCanvas canvas(*this, images_);
        for (const auto& entry : items_) {
            const QRect& r = entry.rect;
            menu_.drawItem(canvas, entry.item, {r.x(), r.y(), r.width(), r.height()},
                           entry.item == hovered_);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const int item = itemAt(event->position().toPoint());
        if (item != hovered_) {
            hovered_ = item;
            update();
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        const int item = itemAt(event->position().toPoint());
        if (item < 0)
            return;
        const int command = menu_.commandOf(item);
        if (command == 0)
            return;
        if (command == -1) {
            const QRect r = itemRect(item);
            chosen_ = DrawnPopup(menu_, item, images_).run(mapToGlobal(r.topRight()));
        } else {
            chosen_ = command;
        }
        close();
    }

    void hideEvent(QHideEvent*) override {
        if (loop_ != nullptr)
            loop_->quit();
    }

private:
    struct Entry {
        int item;
        QRect rect;
    };

    int itemAt(QPoint p) const {
        for (const auto& entry : items_)
            if (entry.rect.contains(p))
                return entry.item;
        return -1;
    }

    QRect itemRect(int item) const {
        for (const auto& entry : items_)
            if (entry.item == item)
                return entry.rect;
        return {};
    }

    const DrawnMenu& menu_;
    QtImageCache& images_;
    std::vector<Entry> items_;
    int hovered_ = -1;
    int chosen_ = 0;
    QEventLoop* loop_ = nullptr;
};

} // namespace

int QtPopupMenus::track(const DrawnMenu& menu, int parent, Point screenPoint) {
    DrawnPopup popup(menu, parent, images_);
    return popup.run(QPoint(screenPoint.x, screenPoint.y));
}

Point QtPopupMenus::cursorPosition() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

} // namespace orbo::qt
