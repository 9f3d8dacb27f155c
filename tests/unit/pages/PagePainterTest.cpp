/*
 * Paints pages through paintPage on a recording canvas and compares the image copies and texts
 * that come out, their order included. The skin of paintSkin places its entries so that a copy's
 * position tells which entry it belongs to. paint fills a snapshot from the page state and a few
 * arguments, paints it and splits the recorded calls into copies and texts; patches then turns the
 * copies after the normal image into short strings. Tests that need another layout build their own
 * skin and call paintPage themselves.
 */
#include "ui/pages/PagePainter.h"

#include "tests/doubles/RecordingCanvas.h"
#include "ui/pages/PageFonts.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace orbo {
namespace {

using sim::DrawCall;

const std::string SKINS = "/skins";

// Every common control gets its own 10 x 10 square on row 0; a few page entries elsewhere.
Skin paintSkin() {
    Skin skin;
    // The x of a patch divided by 10 is the control's number, so a copy at x 90 is control 9. The
    // texts c0 to c19 do the same for drawn text.
    for (int i = 0; i < 20; ++i)
        skin.mainLayout[i] = {i * 10, 0, 10, 10, "c" + std::to_string(i)};
    // The box has no text of its own: what appears in it is the first of the snapshot's slotNames,
    // which paint sets to "Left".
    skin.mainLayout[20] = {0, 50, 100, 20, ""};
    skin.mainLayout[40] = {0, 80, 40, 10, "Hello"};
    skin.mainLayout[53] = {0, 100, 40, 10, "dpi"};
    // Entries 4 and 33 show texts made from the state, such as "Record" and "120ms", so the
    // layout's own text must not turn up on the canvas.
    skin.advancedLayout[4] = {0, 200, 60, 20, "ignored"};
    skin.advancedLayout[33] = {100, 200, 60, 20, "ignored"};
    skin.colourLayout[0] = {0, 300, 20, 20, "red"};
    return skin;
}

struct Painted {
    std::vector<DrawCall> copies;
    std::vector<DrawCall> texts;
};

Painted paint(const PageState& state, int currentConfig = 1,
              UiLanguage uiLanguage = UiLanguage::English,
              std::function<void(PageSnapshot&)> adjust = {}) {
    // Built on the first call and shared by the later ones, so it stays const: a change made for
    // one test would reach the tests after it.
    static const Skin skin = paintSkin();
    PageSnapshot p{state, skin, SKINS, {500, 400}};
    p.currentConfig = currentConfig;
    p.uiLanguage = uiLanguage;
    p.slotNames = {"Left", "", "", "", "", "", ""};
    // Runs after the arguments and slot names are set, so a test can override what paint has
    // filled in. Calling an empty function would throw, hence the check.
    if (adjust)
        adjust(p);
    sim::RecordingCanvas canvas;
    paintPage(canvas, p);
    // The calls are copied out because the canvas ends with this function. Order is kept within
    // copies and within texts but not between the two, and other kinds of call are dropped.
    Painted out;
    for (const DrawCall& call : canvas.calls()) {
        if (call.kind == DrawCall::Kind::CopyImage)
            out.copies.push_back(call);
        else if (call.kind == DrawCall::Kind::DrawText)
            out.texts.push_back(call);
    }
    return out;
}

// The patches after the normal image, as "image:x".
std::vector<std::string> patches(const Painted& painted) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < painted.copies.size(); ++i) {
        const std::string& path = painted.copies[i].imagePath;
        // Keeps what follows the first underscore: "/skins/advanced_down.jpg" at x 40 becomes
        // "down.jpg:40". This needs a skin folder without an underscore. A path with none is kept
        // whole, since npos + 1 wraps to 0.
        out.push_back(path.substr(path.find('_') + 1) + ":" +
                      std::to_string(painted.copies[i].rect.x));
    }
    return out;
}

TEST(PagePainter, StartsFromTheNormalImageOfThePage) {
    PageState state;
    for (auto [page, image] : {std::pair{SkinPage::Main, "/skins/main_normal.jpg"},
                               {SkinPage::Advanced, "/skins/advanced_normal.jpg"},
                               {SkinPage::Colour, "/skins/color_normal_gray.jpg"}}) {
        state.currentPage = page;
        const Painted painted = paint(state);
        ASSERT_FALSE(painted.copies.empty());
        EXPECT_EQ(painted.copies[0].imagePath, image);
        EXPECT_EQ(painted.copies[0].rect, (Rect{0, 0, 500, 400}));
    }
}

TEST(PagePainter, CommonControlLooks) {
    struct Case {
        const char* what;
        // Goes into mainHotId. A hovered common control appears in two patches, one from each
        // layer: entry 0 gives over.jpg:0 twice, while the selected entry 4 gives over.jpg:40 and
        // then down.jpg:40.
        int hot;
        int mouseDown;
        // Configuration n lights control 3 + n: 1 gives x 40 and 5 gives x 80. The language lights
        // control 18 for English and 17 for the second one, x 180 and 170.
        int config;
        UiLanguage language;
        std::vector<std::string> expected;
    };
    // Page layer first (the hovered entry), then the controls 0..19 in order.
    const Case cases[] = {
        {"at rest",
         NO_HIT,
         0,
         1,
         UiLanguage::English,
         {"down.jpg:40", "down.jpg:90", "down.jpg:180"}},
        {"hovered save",
         0,
         0,
         1,
         UiLanguage::English,
         {"over.jpg:0", "over.jpg:0", "down.jpg:40", "down.jpg:90", "down.jpg:180"}},
        {"pressed save",
         0,
         1,
         1,
         UiLanguage::English,
         {"down.jpg:0", "down.jpg:0", "down.jpg:40", "down.jpg:90", "down.jpg:180"}},
        {"selected configuration stays down when hovered",
         4,
         0,
         1,
         UiLanguage::English,
         {"over.jpg:40", "down.jpg:40", "down.jpg:90", "down.jpg:180"}},
        {"current tab shows the over look when hovered",
         9,
         0,
         1,
         UiLanguage::English,
         {"over.jpg:90", "down.jpg:40", "over.jpg:90", "down.jpg:180"}},
        {"configuration 5, second language",
         NO_HIT,
         0,
         5,
         UiLanguage::Second,
         {"down.jpg:80", "down.jpg:90", "down.jpg:170"}},
    };
    for (const Case& c : cases) {
        PageState state;
        state.mainHotId = c.hot;
        state.mouseDown = c.mouseDown;
        EXPECT_EQ(patches(paint(state, c.config, c.language)), c.expected) << c.what;
    }
}

TEST(PagePainter, OtherPagesShowTheirTabAndTheirOwnHoveredEntry) {
    PageState state;
    state.currentPage = SkinPage::Colour;
    state.colourHotId = 0;
    state.mainHotId = 4; // a stale main id still lights the common control
    const Painted painted = paint(state);
    // The x values are entry numbers times 10: 0 is the hovered colour entry, 40 configuration 1,
    // 110 this page's tab (the main page's is at 90) and 180 English.
    EXPECT_EQ(patches(painted),
              (std::vector<std::string>{"over_yellow.jpg:0", "down_blue.jpg:40",
                                        "down_blue.jpg:110", "down_blue.jpg:180"}));
}

TEST(PagePainter, AdvancedPageMacroButtonsFollowTheSelectedMacro) {
    PageState state;
    state.currentPage = SkinPage::Advanced;
    const Painted painted = paint(state, 1, UiLanguage::English, [](PageSnapshot& p) {
        p.recording = true;
        p.selectedMacroMode = 3;
    });
    // Record (entry 4) from the down image; hold (7) and repeat (6) have empty rectangles here
    // and copy nothing.
    ASSERT_GE(painted.copies.size(), 2u);
    // Index 0 is the normal image, so the record button is expected as the first patch, ahead of
    // the common controls.
    EXPECT_EQ(painted.copies[1].imagePath, "/skins/advanced_down.jpg");
    EXPECT_EQ(painted.copies[1].rect, (Rect{0, 200, 60, 20}));
}

// Repeat (entry 6) and hold (entry 7) each follow their own bit of the selected macro's mode.
TEST(PagePainter, MacroModeTogglesFollowTheirOwnBit) {
    Skin skin;
    // The toggles stand at x 300 and 320, away from the entries this skin leaves unset, so x tells
    // them apart in the filter below.
    skin.advancedLayout[6] = {300, 200, 10, 10, ""};
    skin.advancedLayout[7] = {320, 200, 10, 10, ""};
    struct Case {
        int mode;
        std::vector<int> pressed; // x of each toggle drawn from the down image
    };
    // Bit 0 presses x 300 and bit 1 presses x 320. Mode 3 lists 320 first because hold is drawn
    // before repeat, and the comparison checks that order.
    const Case cases[] = {{0, {}}, {1, {300}}, {2, {320}}, {3, {320, 300}}};
    for (const Case& c : cases) {
        PageState state;
        state.currentPage = SkinPage::Advanced;
        PageSnapshot p{state, skin, SKINS, {500, 400}};
        p.selectedMacroMode = c.mode;
        sim::RecordingCanvas canvas;
        paintPage(canvas, p);
        std::vector<int> pressed;
        for (const DrawCall& call : canvas.calls())
            if (call.kind == DrawCall::Kind::CopyImage && call.rect.x >= 300 &&
                call.imagePath == "/skins/advanced_down.jpg")
                pressed.push_back(call.rect.x);
        EXPECT_EQ(pressed, c.pressed) << "mode " << c.mode;
    }
}

// Gives the first text that matches exactly, or null when it was not drawn. The pointer leads into
// painted.texts, so it must not be used once painted is gone or assigned anew.
const DrawCall* textOf(const Painted& painted, const std::string& text) {
    for (const DrawCall& call : painted.texts)
        if (call.text == text)
            return &call;
    return nullptr;
}

TEST(PagePainter, TextsAreCentredOrLeftPlacedInTheirEntries) {
    PageState state;
    const Painted painted = paint(state);
    // "Hello" in the 14-pixel text font: 5 x 7 wide, 14 high, in a 40 x 10 entry at (0, 80).
    const DrawCall* hello = textOf(painted, "Hello");
    ASSERT_NE(hello, nullptr);
    // Works out to (2, 78): the spare width 5 halves to 2, and the font is 4 pixels taller than
    // the entry, so the text starts 2 pixels above it.
    EXPECT_EQ(hello->point, (Point{(40 - 35) / 2, 80 + (10 - 14) / 2}));
    EXPECT_EQ(hello->font, TEXT_FONT);
    EXPECT_EQ(hello->colour, (Rgb{255, 255, 255}));
    // A function box: left-placed 5 pixels in.
    const DrawCall* slot = textOf(painted, "Left");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->point, (Point{5, 50 + (20 - 14) / 2}));
    // From entry 53 on, the small font in English.
    const DrawCall* dpi = textOf(painted, "dpi");
    ASSERT_NE(dpi, nullptr);
    EXPECT_EQ(dpi->font, SMALL_FONT);
}

TEST(PagePainter, SecondLanguageKeepsItsFontThroughout) {
    PageState state;
    const Painted painted = paint(state, 1, UiLanguage::Second);
    for (const DrawCall& call : painted.texts)
        EXPECT_EQ(call.font, SECOND_LANGUAGE_FONT) << call.text;
}

TEST(PagePainter, OtherPagesDrawCommonTextsButNotTheWebPageOne) {
    PageState state;
    state.currentPage = SkinPage::Advanced;
    Painted painted =
        paint(state, 1, UiLanguage::English, [](PageSnapshot& p) { p.profile.fireInterval = 120; });
    EXPECT_NE(textOf(painted, "c18"), nullptr);
    // c19 is the text of the last common control. The other pages leave it out while still drawing
    // c18, the one before it.
    EXPECT_EQ(textOf(painted, "c19"), nullptr);
    EXPECT_NE(textOf(painted, "Record"), nullptr);
    EXPECT_NE(textOf(painted, "120ms"), nullptr);
    EXPECT_EQ(textOf(painted, "ignored"), nullptr);

    painted = paint(state, 1, UiLanguage::Second, [](PageSnapshot& p) { p.recording = true; });
    EXPECT_NE(textOf(painted, "停止"), nullptr);

    state.currentPage = SkinPage::Colour;
    painted = paint(state);
    EXPECT_NE(textOf(painted, "red"), nullptr);
    EXPECT_EQ(textOf(painted, "Hello"), nullptr);
}

// The advanced page draws the texts of all its entries, the colour page those before its preview.
TEST(PagePainter, EachPageDrawsTheTextsOfItsLastTextEntry) {
    Skin skin;
    skin.advancedLayout[51] = {0, 0, 40, 10, "advanced last"};
    skin.colourLayout[31] = {0, 0, 40, 10, "colour last"};
    // Directly follows entry 31, so the two together pin the exact end of the colour page's texts.
    skin.colourLayout[32] = {0, 0, 40, 10, "preview"};
    const auto drawn = [&](SkinPage page, const std::string& text) {
        PageState state;
        state.currentPage = page;
        sim::RecordingCanvas canvas;
        paintPage(canvas, PageSnapshot{state, skin, SKINS, {500, 400}});
        const auto calls = canvas.calls();
        return std::any_of(calls.begin(), calls.end(), [&](const DrawCall& call) {
            return call.kind == DrawCall::Kind::DrawText && call.text == text;
        });
    };
    EXPECT_TRUE(drawn(SkinPage::Advanced, "advanced last"));
    EXPECT_TRUE(drawn(SkinPage::Colour, "colour last"));
    EXPECT_FALSE(drawn(SkinPage::Colour, "preview"));
}

} // namespace
} // namespace orbo
