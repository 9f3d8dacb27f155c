// The settings' state drawn on each page, in order, on the recording canvas.

#include "ui/pages/ColourPainter.h"
#include "ui/pages/PagePainter.h"
#include "ui/pages/SettingsPainter.h"

#include "../config/DefaultProfile.h"
#include "platform/sim/RecordingCanvas.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orbo {
namespace {

using sim::DrawCall;

// describe relies on the file names carrying the look after the first underscore, as in
// advanced_down.jpg.
const ImageSet MAIN_IMAGES = ImageSet::in("/skins", MAIN_PAGE_IMAGES);
const ImageSet ADVANCED_IMAGES = ImageSet::in("/skins", ADVANCED_PAGE_IMAGES);
const ImageSet COLOUR_IMAGES = ImageSet::in("/skins", COLOUR_PAGE_IMAGES);

// Entry i at (10 i, 0), 8 x 8, so every drawing tells which entry it is for.
template <std::size_t N> std::array<LayoutEntry, N> gridLayout() {
    std::array<LayoutEntry, N> layout{};
    // An 8 pixel box in steps of 10 lets x / 10 give the entry back, while x % 10 is 0 for a whole
    // box and 1 for something drawn one pixel inside it. describe depends on both.
    for (std::size_t i = 0; i < N; ++i)
        layout[i] = {static_cast<int>(i) * 10, 0, 8, 8, ""};
    return layout;
}
const auto MAIN_LAYOUT = gridLayout<MAIN_ENTRIES>();
const auto ADVANCED_LAYOUT = gridLayout<ADVANCED_ENTRIES>();
const auto COLOUR_LAYOUT = gridLayout<COLOUR_ENTRIES>();

// "over:41" for entry 41 copied from the over image, "fill:41" for entry 41 filled, "bar:66" for
// the inner part of entry 66 filled.
std::string describe(const DrawCall& call) {
    // Whatever is not an image copy is taken for a fill, so this suits canvases that hold just
    // these two kinds; a text would be described as a fill too.
    if (call.kind == DrawCall::Kind::CopyImage) {
        std::string name = call.imagePath.substr(call.imagePath.rfind('/') + 1);
        name = name.substr(name.find('_') + 1);
        // Cutting at the next underscore or dot leaves the look alone: color_normal_gray.jpg
        // becomes normal_gray.jpg and then normal.
        name = name.substr(0, name.find_first_of("_."));
        std::string out = name + ":" + std::to_string(call.rect.x / 10);
        // A width other than 8 means a partly filled slider, so it is added: 4 pixels of entry 30
        // give "down:30/4".
        if (call.rect.width != 8)
            out += "/" + std::to_string(call.rect.width);
        return out;
    }
    if (call.rect.x % 10 == 1) {
        // The bar is one pixel in from the left and right, 8 - 2 = 6, and one pixel less high, 8 -
        // 1 = 7. ASSERT would not compile here, because it returns without a value from a function
        // that must return a string.
        EXPECT_EQ(call.rect.width, 6);
        EXPECT_EQ(call.rect.height, 7);
        return "bar:" + std::to_string(call.rect.x / 10);
    }
    return "fill:" + std::to_string(call.rect.x / 10);
}

std::vector<std::string> described(const sim::RecordingCanvas& canvas) {
    std::vector<std::string> out;
    for (const DrawCall& call : canvas.calls())
        out.push_back(describe(call));
    return out;
}

// The main page's drawings for one level, from its swatch to its enable box.
std::vector<std::string> level(int i, int step, bool enabled) {
    // Level 1 at step 4, enabled, gives fill:42, then bar:78 to bar:82, then down:48.
    std::vector<std::string> out{"fill:" + std::to_string(41 + i)};
    // The step is inclusive, so step 0 still gives one bar. A level has twelve bar entries: level
    // 0 starts at 66, level 1 at 78, and level 5 at step 11 ends at 66 + 60 + 11 = 137.
    for (int s = 0; s <= step; ++s)
        out.push_back("bar:" + std::to_string(66 + 12 * i + s));
    if (enabled)
        out.push_back("down:" + std::to_string(47 + i));
    return out;
}

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(SettingsPainter, MainPageInOrder) {
    Profile profile = builtInDefaults(); // level 1 active, steps 2, 4, 5, 7, 9, 11
    profile.dpiLevelEnabled[4] = false;
    // The lowest step is not an empty bar: level 3 must still show bar:102, which is 66 + 12 x 3.
    profile.dpiStep[3] = 0;
    profile.wheelStatus = 1;
    sim::RecordingCanvas canvas;
    paintMainPageState({canvas, MAIN_IMAGES, MAIN_LAYOUT, 23, false}, profile);
    EXPECT_EQ(described(canvas),
              concat({{"over:23", "down:61", "over:141"},
                      level(0, 2, true),
                      level(1, 4, true),
                      level(2, 5, true),
                      level(3, 0, true),
                      level(4, 9, false), // disabled: swatch and bar stay
                      level(5, 11, true),
                      {"down:33"}}));
}

TEST(SettingsPainter, MainPageSwatchAndBarInTheLevelsColour) {
    const Profile profile = builtInDefaults(); // level 0: r 0, g 0, b 15, the only yellow one
    sim::RecordingCanvas canvas;
    paintMainPageState({canvas, MAIN_IMAGES, MAIN_LAYOUT, NO_HIT, false}, profile);
    std::vector<std::string> yellow;
    // The colour singles out level 0, so its swatch and bar are found without counting the
    // drawings that come before them.
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::FillRect && call.colour == Rgb{255, 255, 15})
            yellow.push_back(describe(call));
    EXPECT_EQ(yellow, (std::vector<std::string>{"fill:41", "bar:66", "bar:67", "bar:68"}));

    // Disabled, the level keeps its swatch and bar, dimmed to a third.
    Profile disabled = builtInDefaults();
    // Each channel is divided by three, so {255, 255, 15} becomes {85, 85, 5}. The expected
    // entries are the same as for the enabled level: disabling changes the colour here, not the
    // length of the bar.
    disabled.dpiLevelEnabled[0] = false;
    sim::RecordingCanvas dim;
    paintMainPageState({dim, MAIN_IMAGES, MAIN_LAYOUT, NO_HIT, false}, disabled);
    std::vector<std::string> dimmed;
    for (const DrawCall& call : dim.calls())
        if (call.kind == DrawCall::Kind::FillRect && call.colour == Rgb{85, 85, 5})
            dimmed.push_back(describe(call));
    EXPECT_EQ(dimmed, (std::vector<std::string>{"fill:41", "bar:66", "bar:67", "bar:68"}));
}

TEST(SettingsPainter, MainPageHoverLooks) {
    const Profile profile = builtInDefaults();
    struct Case {
        int hot;
        bool down;
        // Just the head of the drawing list, since the levels that follow are checked by the
        // in-order test above. The painter must draw at least this many items, because begin() +
        // size() is not range-checked.
        std::vector<std::string> first;
    };
    // The boxes 20 and 26 get a second copy 118 entries further on, at 138 and 144. That copy is
    // the over image even while the button is down, whereas the box itself turns to the down
    // image. Entry 70 has no such partner.
    for (const Case& c : {Case{NO_HIT, false, {"down:61"}}, Case{70, true, {"down:70", "down:61"}},
                          Case{20, true, {"down:20", "down:61", "over:138"}},
                          Case{26, false, {"over:26", "down:61", "over:144"}}}) {
        sim::RecordingCanvas canvas;
        paintMainPageState({canvas, MAIN_IMAGES, MAIN_LAYOUT, c.hot, c.down}, profile);
        const auto all = described(canvas);
        EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + c.first.size()), c.first)
            << c.hot;
    }
}

TEST(SettingsPainter, AdvancedPageInOrder) {
    Profile profile = builtInDefaults(); // pointer 4, wheel 2, USB 2
    struct Case {
        const char* what;
        int hot;
        bool down;
        int fireInterval;
        std::vector<std::string> expected;
    };
    // The slider, entry 30, is 8 pixels wide and full at 300: 150 x 8 / 300 gives 4, 299 rounds
    // down to 7, and 300 gives the whole 8, which describe writes without a width. At 0 the copy
    // is left out altogether.
    const Case cases[] = {
        {"at rest", NO_HIT, false, 150, {"down:12", "down:20", "down:36", "down:30/4"}},
        {"a pressed speed", 9, true, 300, {"down:9", "down:12", "down:20", "down:36", "down:30"}},
        {"the slider never looks pressed",
         30,
         true,
         299,
         {"over:30", "down:12", "down:20", "down:36", "down:30/7"}},
        {"no interval, no fill", NO_HIT, false, 0, {"down:12", "down:20", "down:36"}},
    };
    for (const Case& c : cases) {
        // The profile is shared by the cases, and this is the one field they change, so no case
        // depends on the one before it.
        profile.fireInterval = c.fireInterval;
        sim::RecordingCanvas canvas;
        paintAdvancedPageState({canvas, ADVANCED_IMAGES, ADVANCED_LAYOUT, c.hot, c.down}, profile);
        EXPECT_EQ(described(canvas), c.expected) << c.what;
    }
}

TEST(SettingsPainter, ColourPageInOrder) {
    struct Case {
        const char* what;
        // Mode m is marked at entry 7 + m, so the four modes take entries 7 to 10.
        int mode;
        // Speed s is marked at entry 16 - s: 2 gives entry 14 and 5 gives entry 11. The mark is
        // expected in modes 0 and 1, while modes 2 and 3 leave it out.
        int speed;
        // Bit n stands for colour n, drawn at entry n: 0b0001001 gives down:0 and down:3, and
        // 0b1000000 gives down:6.
        int mask;
        int hot;
        // When the first value is true the preview shows the normal image whatever the colour:
        // {true, 3} gives normal:32, but {false, 3} gives green:32.
        PreviewLook preview;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"cycle mode, colours 0 and 3, preview dark",
         1,
         2,
         0b0001001,
         NO_HIT,
         {true, 3},
         {"down:8", "down:14", "down:0", "down:3", "normal:32"}},
        {"breathing at the fastest speed shows colour 3",
         0,
         5,
         0b1000000,
         4,
         {false, 3},
         {"over:4", "down:7", "down:11", "down:6", "green:32"}},
        {"steady mode shows no speed; colour 0 is the over image",
         2,
         5,
         0b0000010,
         NO_HIT,
         {false, 0},
         {"down:9", "down:1", "over:32"}},
        {"off; colour 1 is the down image, colour 6 the white one",
         3,
         0,
         0,
         NO_HIT,
         {false, 1},
         {"down:10", "down:32"}},
        {"colour 6", 3, 0, 0, NO_HIT, {false, 6}, {"down:10", "white:32"}},
    };
    for (const Case& c : cases) {
        Profile profile = builtInDefaults();
        profile.ledMode = static_cast<std::uint8_t>(c.mode);
        profile.ledCycleTime = static_cast<std::uint8_t>(c.speed);
        setCycleColourMask(profile, static_cast<std::uint8_t>(c.mask));
        sim::RecordingCanvas canvas;
        paintColourPageState({canvas, COLOUR_IMAGES, COLOUR_LAYOUT, c.hot, false}, profile,
                             c.preview, "/skins");
        EXPECT_EQ(described(canvas), c.expected) << c.what;
    }
}

TEST(SettingsPainter, ColourPageShowsTheActiveLevelsResolution) {
    Skin skin;
    skin.colourLayout[18] = {0, 0, 100, 20, "ignored"};
    PageState state;
    state.currentPage = SkinPage::Colour;
    PageSnapshot paint{state, skin, "/skins", {100, 100}};
    paint.profile = builtInDefaults();
    paint.profile.dpiLevel = 3;
    // 10 is not the default step of any level (2, 4, 5, 7, 9, 11), so the text 4000 points to the
    // step set here for the active level.
    paint.profile.dpiStep[3] = 10;
    sim::RecordingCanvas canvas;
    paintPage(canvas, paint);
    std::vector<std::string> texts;
    // Entries this skin leaves unset may be drawn with an empty text, and these are passed over so
    // that the one real text remains.
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::DrawText && !call.text.empty())
            texts.push_back(call.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"4000"}));
}

} // namespace
} // namespace orbo
