#include "ui/menus/COrboMenu.h"

#include <algorithm>
#include <cstdint>

namespace orbo {
namespace {

const Rgb WHITE{255, 255, 255};
const Rgb BLACK{0, 0, 0};
const Rgb RED{255, 0, 0};
const Rgb BLUE{0, 0, 255};
const Rgb ITEM_BACKGROUND{0, 120, 153};
const Rgb GRADIENT_TOP{0, 0, 255};
const Rgb GRADIENT_BOTTOM{0, 255, 255};

constexpr int CHARACTER_WIDTH = 8;
constexpr int ITEM_HEIGHT = 20;
// The text starts this far into its item; as much room is left after it.
constexpr int TEXT_LEFT = 10;
constexpr int TEXT_RIGHT = 10;

// Item widths count UTF-16 code units, as the menu's texts were measured where they come from.
int utf16Length(const std::string& text) {
    int units = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a character and add nothing; a lead byte of 0xF0 or
        // more starts a character that takes two UTF-16 units. "終了" is six bytes but counts 2.
        if ((c & 0xC0) == 0x80)
            continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// An item that opens a submenu shows a small white triangle pointing right, in the room left
// after its text.
constexpr int MARK_HALF_HEIGHT = 3;
constexpr int MARK_RIGHT = 5; // the tip's distance from the item's right edge

void drawSubmenuMark(Canvas& canvas, Rect rect) {
    const int middle = rect.y + rect.height / 2;
    const int tip = rect.x + rect.width - MARK_RIGHT;
    for (int k = 0; k <= MARK_HALF_HEIGHT; ++k) {
        const int x = tip - MARK_HALF_HEIGHT + k;
        const int half = MARK_HALF_HEIGHT - k;
        canvas.drawLine({x, middle - half}, {x, middle + half + 1}, WHITE);
    }
}

// Whole-number change per line, cut towards zero. A 20-pixel item has an inner height of 18, so
// green rises by 255 / 18 = 14 a line and reaches 14 * 17 = 238 on the last.
int gradientStep(uint8_t from, uint8_t to, int lines) {
    return static_cast<int>((static_cast<double>(to) - from) / lines);
}

} // namespace

void COrboMenu::load(const MenuResource& menu, const FontSpec& font) {
    records_.clear();
    font_ = font;
    makeOwnerDrawn({menu}, -1);
}

void COrboMenu::makeOwnerDrawn(const std::vector<MenuResource>& items, int parent) {
    for (const MenuResource& item : items) {
        // Taken before the push, since the children pushed below need it as their parent. With the
        // tray menu, "Tray" becomes record 0 and its two items records 1 and 2, both with parent
        // 0.
        const int index = static_cast<int>(records_.size());
        records_.push_back({item.text, item.children.empty() ? item.id : -1, parent});
        if (!item.children.empty())
            makeOwnerDrawn(item.children, index);
    }
}

std::vector<int> COrboMenu::itemsOf(int parent) const {
    std::vector<int> items;
    for (int i = 0; i < static_cast<int>(records_.size()); ++i)
        if (records_[i].parent == parent)
            items.push_back(i);
    return items;
}

int COrboMenu::commandOf(int item) const {
    return records_.at(item).id;
}

std::string COrboMenu::itemName(int item) const {
    const std::string& text = records_.at(item).text;
    // For a text of blanks alone, npos + 1 wraps to 0 and the name is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

Size COrboMenu::measureItem(int item, TextMeasure& measure) const {
    const MenuItemRecord& record = records_.at(item);
    const int width = CHARACTER_WIDTH * utf16Length(record.text);
    if (record.id == 0)
        return {width, 1};
    // Eight pixels a character was the width where these menus come from; the stand-in faces
    // here draw some scripts wider, so an item grows to fit its text where it must.
    const int fitted = TEXT_LEFT + measure.textExtent(record.text, font_).width + TEXT_RIGHT;
    return {std::max(width, fitted), ITEM_HEIGHT};
}

void COrboMenu::drawItem(Canvas& canvas, int item, Rect rect, bool selected) const {
    if (item < 0 || item >= static_cast<int>(records_.size()))
        return;
    const MenuItemRecord& record = records_[item];
    if (record.id == 0) {
        canvas.frameRect({rect.x + 25, rect.y, rect.width - 25, rect.height}, RED, BLUE);
        return;
    }
    if (!selected) {
        canvas.fillRect(rect, ITEM_BACKGROUND);
    } else {
        canvas.frameRect(rect, BLACK, BLACK);
        const Rect inner{rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2};
        if (inner.height > 0) {
            const int stepR = gradientStep(GRADIENT_TOP.r, GRADIENT_BOTTOM.r, inner.height);
            const int stepG = gradientStep(GRADIENT_TOP.g, GRADIENT_BOTTOM.g, inner.height);
            const int stepB = gradientStep(GRADIENT_TOP.b, GRADIENT_BOTTOM.b, inner.height);
            for (int line = 0; line < inner.height; ++line) {
                const Rgb colour{static_cast<uint8_t>(GRADIENT_TOP.r + stepR * line),
                                 static_cast<uint8_t>(GRADIENT_TOP.g + stepG * line),
                                 static_cast<uint8_t>(GRADIENT_TOP.b + stepB * line)};
                canvas.fillRect({inner.x, inner.y + line, inner.width, 1}, colour);
            }
        }
    }
    canvas.drawTextInBox({rect.x + TEXT_LEFT, rect.y, rect.width - TEXT_LEFT, rect.height},
                         record.text, font_, WHITE, TextAlign::Left);
    if (record.id == -1)
        drawSubmenuMark(canvas, rect);
}

} // namespace orbo
