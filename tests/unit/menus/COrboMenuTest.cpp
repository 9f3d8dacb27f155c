/*
 * Checks a popup menu that is loaded from a nested resource, flattened into a list of records, and
 * then measured and drawn item by item. The index of a record in that list is what itemsOf,
 * measureItem and drawItem take, so load has to come first. Record 0 is the root, which puts the
 * first visible item at 1. Widths are taken through a stub with a fixed glyph width, and painting
 * goes to a canvas that stores its calls, so the tests compare exact rectangles, colours and call
 * order.
 */
#include "ui/menus/COrboMenu.h"

#include "platform/sim/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

using sim::DrawCall;

const FontSpec FONT{"Consolas", 14};

TEST(COrboMenu, WalksTheTreeDepthFirst) {
    COrboMenu menu;
    // The children of "sub" are numbered before its next sibling, so "b" is record 3 and the
    // separator record 4. The id 5 given to "sub" is not kept: an entry with a submenu reads -1,
    // like the root.
    menu.load({"top", -1, {{"a", 1, {}}, {"sub", 5, {{"b", 2, {}}}}, {"", 0, {}}, {"c", 3, {}}}},
              FONT);
    std::vector<std::pair<std::string, int>> walked;
    for (const MenuItemRecord& r : menu.records())
        walked.emplace_back(r.text, r.id);
    EXPECT_EQ(walked, (std::vector<std::pair<std::string, int>>{
                          {"top", -1}, {"a", 1}, {"sub", -1}, {"b", 2}, {"", 0}, {"c", 3}}));
    // Direct children only: record 3 is missing here because its parent is record 2.
    EXPECT_EQ(menu.itemsOf(0), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(menu.itemsOf(2), (std::vector<int>{3}));
}

// Text as wide as `glyph` pixels a character, whatever the font.
struct FixedPitch : TextMeasure {
    explicit FixedPitch(int glyph) : glyph(glyph) {}
    Size textExtent(std::string_view text, const FontSpec& font) override {
        int characters = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so the six bytes
        // of "終了" count as 2. A character outside the BMP counts once here, though it is two
        // UTF-16 units.
        for (unsigned char c : text)
            characters += (c & 0xC0) != 0x80;
        return {characters * glyph, font.height};
    }
    int glyph;
};

TEST(COrboMenu, TrayMenuLoadsInBothLanguages) {
    COrboMenu menu;
    menu.load(trayMenuResource(UiLanguage::English), FONT);
    ASSERT_EQ(menu.records().size(), 4u);
    EXPECT_EQ(menu.records()[1].id, CMD_SHOW_WINDOW);
    EXPECT_EQ(menu.records()[2].id, CMD_PROGRAM_PROFILES);
    EXPECT_EQ(menu.records()[2].text, "Program Profiles…");
    EXPECT_EQ(menu.records()[3].id, CMD_EXIT_DRIVER);
    EXPECT_EQ(menu.records()[3].text, "Exit Driver");

    // Loading again replaces every record.
    menu.load(trayMenuResource(UiLanguage::Second), FONT);
    // Still the root and three items; appending to the first load would give 8.
    ASSERT_EQ(menu.records().size(), 4u);
    EXPECT_EQ(menu.records()[1].text, "ウィンドウを開く    ");
    EXPECT_EQ(menu.records()[2].text, "プログラムプロファイル…");
    EXPECT_EQ(menu.records()[3].text, "終了");
}

// Eight pixels per UTF-16 unit, trailing blanks included, is the least an item gets; an item
// whose text would not fit with ten pixels either side of it grows to that.
TEST(COrboMenu, ItemWidthIsEightPixelsACharacterOrWhatItsTextNeeds) {
    // "Exit Driver" has 11 units, so it gets at least 88; at glyph 7 its text needs 77 + 20 = 97,
    // which wins. "Delete" at glyph 4 needs 24 + 20 = 44 and stays at 48. The "---" separator
    // keeps 3 * 8 = 24 although its text would need more.
    const struct {
        const char* text;
        int glyph;
        Size expected;
    } cases[] = {
        {"Exit Driver", 0, {88, 20}},
        {"ウィンドウを開く    ", 0, {96, 20}},
        {"𝄞𝄞", 0, {32, 20}}, // a surrogate pair counts twice
        {"Delete", 4, {48, 20}},
        {"Exit Driver", 7, {97, 20}},
        {"ウィンドウを開く    ", 12, {164, 20}},
        {"終了", 12, {44, 20}},
        {"", 12, {0, 1}}, // a separator
        {"---", 12, {24, 1}},
    };
    for (const auto& c : cases) {
        COrboMenu menu;
        // Empty text and text starting with a dash get id 0, the separators of this table; the
        // rest get a plain command id.
        menu.load({"top", -1, {{c.text, c.text[0] == 0 || c.text[0] == '-' ? 0 : 7, {}}}}, FONT);
        FixedPitch measure(c.glyph);
        EXPECT_EQ(menu.measureItem(1, measure), c.expected) << c.text << " at " << c.glyph;
    }
}

TEST(COrboMenu, UnselectedItemIsBlueWithWhiteTextTenPixelsIn) {
    COrboMenu menu;
    menu.load(trayMenuResource(UiLanguage::English), FONT);
    sim::RecordingCanvas canvas;
    menu.drawItem(canvas, 1, {0, 20, 100, 20}, false);
    ASSERT_EQ(canvas.calls().size(), 2u);
    EXPECT_EQ(canvas.calls()[0].kind, DrawCall::Kind::FillRect);
    EXPECT_EQ(canvas.calls()[0].colour, (Rgb{0, 120, 153}));
    EXPECT_EQ(canvas.calls()[1].kind, DrawCall::Kind::DrawTextInBox);
    // The inset is on the left only: x moves by 10 and the width drops by 10, so the right edge
    // stays at 100.
    EXPECT_EQ(canvas.calls()[1].rect, (Rect{10, 20, 90, 20}));
    EXPECT_EQ(canvas.calls()[1].text, "Show Window");
    EXPECT_EQ(canvas.calls()[1].colour, (Rgb{255, 255, 255}));
}

TEST(COrboMenu, SelectedItemIsAGradientInsideAFrame) {
    COrboMenu menu;
    menu.load(trayMenuResource(UiLanguage::English), FONT);
    sim::RecordingCanvas canvas;
    menu.drawItem(canvas, 3, {0, 0, 100, 20}, true);
    const auto& calls = canvas.calls();
    // One frame, one fill for each of the 18 rows left inside a height of 20, then the text.
    ASSERT_EQ(calls.size(), 1u + 18u + 1u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::FrameRect);
    EXPECT_EQ(calls[0].rect, (Rect{0, 0, 100, 20}));
    // 18 lines from the blue top; green grows by 255 / 18 cut to 14 per line.
    for (int line = 0; line < 18; ++line) {
        const DrawCall& fill = calls[1 + line];
        EXPECT_EQ(fill.rect, (Rect{1, 1 + line, 98, 1}));
        EXPECT_EQ(fill.colour, (Rgb{0, static_cast<uint8_t>(14 * line), 255}));
    }
    EXPECT_EQ(calls.back().text, "Exit Driver");
}

// An item that opens a submenu is marked by a small white triangle in its right margin, lit or
// not; a command is not.
TEST(COrboMenu, SubmenuEntriesCarryAMark) {
    COrboMenu menu;
    menu.load({"top", -1, {{"sub", 5, {{"b", 2, {}}}}, {"c", 3, {}}}}, FONT);
    for (const bool lit : {false, true}) {
        // Record 2 is "b", inside the submenu, so the plain command "c" is 3.
        for (const int item : {1, 3}) {
            sim::RecordingCanvas canvas;
            menu.drawItem(canvas, item, {0, 40, 100, 20}, lit);
            std::vector<DrawCall> marks;
            for (const DrawCall& call : canvas.calls())
                if (call.kind == DrawCall::Kind::DrawLine)
                    marks.push_back(call);
            if (item == 3) {
                EXPECT_TRUE(marks.empty());
                continue;
            }
            ASSERT_EQ(marks.size(), 4u) << "lit " << lit;
            EXPECT_EQ(marks.front().point, (Point{92, 47})) << "the tallest column first";
            EXPECT_EQ(marks.front().to, (Point{92, 54}));
            EXPECT_EQ(marks.back().point, (Point{95, 50})) << "the tip";
            EXPECT_EQ(marks.back().colour, (Rgb{255, 255, 255}));
            EXPECT_EQ(canvas.calls().back().kind, DrawCall::Kind::DrawLine) << "over the fill";
        }
    }
}

TEST(COrboMenu, SeparatorIsARedAndBlueFrameShifted25Pixels) {
    COrboMenu menu;
    menu.load({"top", -1, {{"", 0, {}}}}, FONT);
    sim::RecordingCanvas canvas;
    menu.drawItem(canvas, 1, {0, 5, 100, 1}, true);
    ASSERT_EQ(canvas.calls().size(), 1u);
    EXPECT_EQ(canvas.calls()[0].kind, DrawCall::Kind::FrameRect);
    // The left edge moves by 25 and the width shrinks to 75, so the frame still ends at 100.
    // Passing selected as true adds no gradient and no text.
    EXPECT_EQ(canvas.calls()[0].rect, (Rect{25, 5, 75, 1}));
    EXPECT_EQ(canvas.calls()[0].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(canvas.calls()[0].secondColour, (Rgb{0, 0, 255}));
    canvas.clear();
    // The menu holds records 0 and 1, so index 9 is out of range and must draw nothing. The canvas
    // is cleared first so that the earlier frame cannot hide this.
    menu.drawItem(canvas, 9, {0, 0, 10, 10}, false); // no such item
    EXPECT_TRUE(canvas.calls().empty());
}

} // namespace
} // namespace orbo
