#pragma once
// A popup menu drawn by the program in white on blue instead of the desktop's menu look. Loading
// walks the menu tree once and keeps every item's text and command; measuring and drawing work
// from those records alone.

#include "platform/Canvas.h"
#include "platform/PopupMenus.h"
#include "ui/menus/MenuResource.h"

#include <string>
#include <vector>

namespace orbo {

struct MenuItemRecord {
    std::string text; // as the resource gives it, trailing blanks included
    int id = 0;       // command id; -1 opens a submenu; 0 is a separator
    int parent = -1;  // record of the submenu entry that holds it; -1 at the top
};

class COrboMenu : public DrawnMenu {
public:
    // Replaces the menu and its records with `menu`'s tree, walked depth first; items are drawn
    // in `font`.
    void load(const MenuResource& menu, const FontSpec& font);

    const std::vector<MenuItemRecord>& records() const { return records_; }

    std::vector<int> itemsOf(int parent) const override;
    int commandOf(int item) const override;
    Size measureItem(int item, TextMeasure& measure) const override;
    void drawItem(Canvas& canvas, int item, Rect rect, bool selected) const override;
    std::string itemName(int item) const override;

private:
    void makeOwnerDrawn(const std::vector<MenuResource>& items, int parent);

    std::vector<MenuItemRecord> records_;
    FontSpec font_;
};

} // namespace orbo
