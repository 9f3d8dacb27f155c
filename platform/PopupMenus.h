#pragma once
// Popup menus whose items the program measures and draws itself.

#include "platform/Geometry.h"

#include <vector>

namespace orbo {

class Canvas;

// A menu tree as the window system needs it to show a drawn popup. Items are numbered by the
// menu; `itemsOf(-1)` are the top-level items.
class DrawnMenu {
public:
    virtual ~DrawnMenu() = default;
    virtual std::vector<int> itemsOf(int parent) const = 0;
    // The command an item sends; -1 for an item that opens a submenu, 0 for a separator.
    virtual int commandOf(int item) const = 0;
    virtual Size measureItem(int item) const = 0;
    virtual void drawItem(Canvas& canvas, int item, Rect rect, bool selected) const = 0;
};

class PopupMenus {
public:
    virtual ~PopupMenus() = default;
    // Shows the items of `parent` with the top-left corner at a screen point, tracked with the left
    // button, and waits for the choice: the chosen command, or 0 when the menu was dismissed.
    virtual int track(const DrawnMenu& menu, int parent, Point screenPoint) = 0;
    virtual Point cursorPosition() const = 0;
};

} // namespace orbo
