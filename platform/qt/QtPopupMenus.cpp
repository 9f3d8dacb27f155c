#include "platform/qt/QtPopupMenus.h"

#include "platform/qt/QtAccessibility.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtScreenArea.h"
#include "ui/render/PickerGeometry.h"
#include "ui/render/ScreenFit.h"

#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace orbo::qt {
namespace {

bool choosingButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton;
}

// How long the pointer rests on an item before its submenu opens, as the desktop's menus wait.
constexpr int SUBMENU_DELAY_MS = 250;

QPoint toQPoint(Point p) {
    return {p.x, p.y};
}

class DrawnPopup : public QWidget, public AccessibleSurface {
public:
    DrawnPopup(const DrawnMenu& menu, int parent, QtImageCache& images)
        : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), menu_(menu), images_(images) {
        installAccessibility();
        setMouseTracking(true);
        submenuTimer_.setSingleShot(true);
        submenuTimer_.setInterval(SUBMENU_DELAY_MS);
        QObject::connect(&submenuTimer_, &QTimer::timeout, this, [this] {
            if (hovered_ >= 0 && menu_.commandOf(hovered_) == -1)
                choose(hovered_);
        });
        QtTextMeasure measure;
        int width = 0;
        int y = 0;
        for (int item : menu.itemsOf(parent)) {
            const Size size = menu.measureItem(item, measure);
            items_.push_back({item, QRect(0, y, 0, size.height)});
            width = std::max(width, size.width);
            y += size.height;
        }
        // The popup is as wide as its widest item, as the desktop's menus are.
        for (auto& entry : items_)
            entry.rect.setWidth(width);
        setFixedSize(std::max(width, 1), std::max(y, 1));
    }

    Size extent() const { return {width(), height()}; }

    std::vector<AccessControl> accessControls() const override {
        std::vector<AccessControl> controls;
        for (const Entry& entry : choosable()) {
            AccessControl control;
            control.role = AccessRole::MenuItem;
            control.name = menu_.itemName(entry.item);
            const QRect& r = entry.rect;
            control.rect = {r.x(), r.y(), r.width(), r.height()};
            control.focused = entry.item == hovered_;
            controls.push_back(std::move(control));
        }
        return controls;
    }
    // Pressing an item chooses it as a click does.
    void accessAction(int index, AccessAction) override {
        const std::vector<Entry> items = choosable();
        if (index < 0 || index >= static_cast<int>(items.size()))
            return;
        choose(items[index].item);
    }
    QAccessible::Role surfaceRole() const override { return QAccessible::PopupMenu; }
    // An open menu has the keys, whichever widget keeps the focus behind it.
    bool takesKeys(const QWidget& host) const override { return host.isVisible(); }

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
        notifyAccessibility(*this, *this);
    }

    // Outside a submenu, the pointer belongs to the menu it is over: that one takes it from
    // here, and the submenus opened below it close.
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        if (!rect().contains(p) && handToMenuUnder(event->globalPosition().toPoint(), false))
            return;
        pointerOn(itemAt(p));
    }

    void leaveEvent(QEvent*) override { hover(-1); }

    void mousePressEvent(QMouseEvent* event) override {
        if (!rect().contains(event->position().toPoint())) {
            if (!choosingButton(event->button()) ||
                !handToMenuUnder(event->globalPosition().toPoint(), true))
                close();
            return;
        }
        if (choosingButton(event->button()))
            pressed_ = true;
    }

    // Only a release that ends a press made inside the menu chooses: the release of the click
    // that opened the menu (or a button held down while it opened) does not.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!choosingButton(event->button()) || !pressed_)
            return;
        pressed_ = false;
        const int item = itemAt(event->position().toPoint());
        if (item < 0)
            return;
        if (menu_.commandOf(item) != 0) {
            submenuTimer_.stop();
            choose(item);
        }
    }

    // The keys of the desktop's menus: Up and Down move the lit item, Enter or Space chooses it,
    // Right opens its submenu with the first item lit, Left and Escape go back to the menu this
    // one opened from (or close a top-level menu).
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            hover(steppedItem(event->key() == Qt::Key_Down ? 1 : -1));
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (hovered_ >= 0)
                choose(hovered_, true);
            break;
        case Qt::Key_Right:
            if (hovered_ >= 0 && menu_.commandOf(hovered_) == -1)
                choose(hovered_, true);
            break;
        case Qt::Key_Left:
            if (isSubmenu_)
                backToParent();
            break;
        case Qt::Key_Escape:
            if (isSubmenu_)
                backToParent();
            else
                close();
            break;
        default:
            QWidget::keyPressEvent(event);
        }
    }

    void hideEvent(QHideEvent*) override {
        submenuTimer_.stop();
        if (loop_ != nullptr)
            loop_->quit();
    }

private:
    struct Entry {
        int item;
        QRect rect;
    };

    // The items but the separators.
    std::vector<Entry> choosable() const {
        std::vector<Entry> items;
        for (const Entry& entry : items_)
            if (menu_.commandOf(entry.item) != 0)
                items.push_back(entry);
        return items;
    }

    // An item's command, or what is chosen in its submenu. A submenu left by Left or Escape,
    // or for the pointer on this menu, keeps this menu open.
    void choose(int item, bool byKey = false) {
        const int command = menu_.commandOf(item);
        if (command == -1) {
            const std::optional<int> chosen = openSubmenu(item, byKey);
            if (!chosen)
                return;
            chosen_ = *chosen;
        } else {
            chosen_ = command;
        }
        close();
    }

    // The pointer over an item: lit, and a submenu entry opens after a rest.
    void pointerOn(int item) {
        if (item == hovered_)
            return;
        hover(item);
        submenuTimer_.stop();
        if (item >= 0 && menu_.commandOf(item) == -1)
            submenuTimer_.start();
    }

    // A submenu hands the pointer, outside it at `global`, to the nearest menu it opened from
    // that holds the point, closing itself and any menu between; true when one holds it. The
    // item that opened this submenu keeps it open.
    bool handToMenuUnder(QPoint global, bool pressed) {
        for (DrawnPopup* menu = parent_; menu != nullptr; menu = menu->parent_) {
            if (!menu->geometry().contains(global))
                continue;
            if (menu == parent_ && parent_->itemAt(parent_->mapFromGlobal(global)) == openedBy_)
                return true;
            handedTo_ = menu;
            handedAt_ = global;
            handedPress_ = pressed;
            close();
            return true;
        }
        return false;
    }

    // The pointer handed back from a submenu to this menu.
    void takePointer(QPoint global, bool pressed) {
        const QPoint p = mapFromGlobal(global);
        pointerOn(itemAt(p));
        // The release that follows a press here chooses, as a click on this menu.
        if (pressed)
            pressed_ = true;
    }

    void backToParent() {
        wentBack_ = true;
        close();
    }

    // The choosable item `step` places after the lit one, as the pickers' rows step.
    int steppedItem(int step) const {
        const std::vector<Entry> items = choosable();
        int row = 0; // none lit
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].item == hovered_)
                row = static_cast<int>(k) + 1;
        const int next = steppedRow(row, step, static_cast<int>(items.size()));
        return next >= 1 ? items[next - 1].item : -1;
    }

    void hover(int item) {
        if (item == hovered_)
            return;
        hovered_ = item;
        update();
    }

    // A submenu opens beside its item: to the right where it fits, else to the left of this menu.
    // Opened by a key, its first item is lit. Nothing when it was left for this menu again.
    std::optional<int> openSubmenu(int item, bool byKey) {
        submenuTimer_.stop();
        DrawnPopup submenu(menu_, item, images_);
        submenu.isSubmenu_ = true;
        submenu.parent_ = this;
        submenu.openedBy_ = item;
        if (byKey)
            submenu.hovered_ = submenu.steppedItem(1);
        const QRect r = itemRect(item);
        const QPoint topLeft = mapToGlobal(r.topLeft());
        const Rect screen = screenAreaAt(QCursor::pos());
        const Point right =
            openPopupAt(submenu.extent(), {topLeft.x() + r.width(), topLeft.y()}, screen);
        Point at = right;
        if (right.x < topLeft.x() + r.width())
            at.x =
                keepOnScreen(submenu.extent(), {topLeft.x() - submenu.width(), right.y}, screen).x;
        const int chosen = submenu.run(toQPoint(at));
        if (submenu.handedTo_ == this) {
            takePointer(submenu.handedAt_, submenu.handedPress_);
            return std::nullopt;
        }
        if (submenu.handedTo_ != nullptr) {
            // Further up: this menu closes too, and passes the pointer on.
            handedTo_ = submenu.handedTo_;
            handedAt_ = submenu.handedAt_;
            handedPress_ = submenu.handedPress_;
            return 0;
        }
        if (submenu.wentBack_)
            return std::nullopt;
        return chosen;
    }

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
    bool pressed_ = false;
    bool isSubmenu_ = false;
    bool wentBack_ = false;
    DrawnPopup* parent_ = nullptr; // the menu a submenu opened from
    int openedBy_ = -1;            // the parent's item that opened it
    DrawnPopup* handedTo_ = nullptr;
    QPoint handedAt_;
    bool handedPress_ = false;
    QTimer submenuTimer_;
    int chosen_ = 0;
    QEventLoop* loop_ = nullptr;
};

} // namespace

int QtPopupMenus::track(const DrawnMenu& menu, int parent, Point screenPoint) {
    DrawnPopup popup(menu, parent, images_);
    const Rect screen = screenAreaAt(QCursor::pos());
    return popup.run(toQPoint(openPopupAt(popup.extent(), screenPoint, screen)));
}

Point QtPopupMenus::cursorPosition() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

} // namespace orbo::qt
