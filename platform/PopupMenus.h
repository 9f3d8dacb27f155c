#pragma once
// Popup menus whose items the program measures and draws itself.

#include "platform/Geometry.h"
#include "platform/TextMeasure.h"

#include <string>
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
    // The room an item needs, its text measured in the font the menu draws it in.
    virtual Size measureItem(int item, TextMeasure& measure) const = 0;
    virtual void drawItem(Canvas& canvas, int item, Rect rect, bool selected) const = 0;
    // The item's text as assistive technology reads it.
    virtual std::string itemName(int item) const = 0;
};

class PopupMenus {
public:
    virtual ~PopupMenus() = default;
    // Shows the items of `parent` with the top-left corner at a screen point (moved so that the
    // menu lies wholly on the screen holding the pointer) and waits for the choice: the command
    // of the item on which a press and release of the left or right button ends, or 0 when the
    // menu was dismissed (a press outside it, Escape). Menus open on a button's release, which
    // therefore chooses nothing.
    virtual int track(const DrawnMenu& menu, int parent, Point screenPoint) = 0;
    virtual Point cursorPosition() const = 0;
};

} // namespace orbo
