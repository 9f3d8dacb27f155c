/*
 * Loads the default skin once for each language and checks that its data is complete: areas and
 * texts in the listed layout ranges, the control rectangles, the function names, and the character
 * set of the texts. Entries are addressed by index, so the ranges have to follow a change in the
 * order of the skin's tables.
 */
#include "tests/common/ShippedSkin.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orbo {
namespace {

// Without the cast, bytes from 0x80 up would be negative where char is signed and would pass as
// ASCII. An empty text passes.
bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Entries every page uses: hot spots must have an area, texts must have words.
struct Use {
    // Both ends are inclusive: {0, 2, true} covers entries 0, 1 and 2.
    int from;
    int to;
    bool text;
};

// Indexes are not checked against the span, so a range must stay inside its layout. Failures do
// not stop the loop, and one run lists each faulty entry.
void expectUsed(std::span<const LayoutEntry> layout, std::initializer_list<Use> uses,
                const char* page) {
    for (const Use& use : uses) {
        for (int k = use.from; k <= use.to; ++k) {
            EXPECT_FALSE(layout[k].rect().empty()) << page << " entry " << k;
            if (use.text) {
                EXPECT_FALSE(layout[k].text.empty()) << page << " entry " << k;
            }
        }
    }
}

class ShippedSkinTest : public testing::TestWithParam<UiLanguage> {};

TEST_P(ShippedSkinTest, LoadsWithoutMessagesAndFillsEveryEntryThePagesUse) {
    // Comes before ShippedSkin is constructed, so a build without the generated skin does not try
    // to load it.
    if (!test::shippedSkinPresent())
        GTEST_SKIP() << "the default skin is generated only in builds with Qt";
    const bool english = GetParam() == UiLanguage::English;
    const test::ShippedSkin shipped(GetParam());
    EXPECT_TRUE(shipped.dialogs.messages().empty());
    EXPECT_EQ(shipped.shutdowns, 0);
    const Skin& skin = shipped.skin;

    // Entry 59 is in no range, so nothing is required of it.
    expectUsed(skin.mainLayout,
               {{0, 19, true},
                {20, 26, false},
                {27, 31, true},
                {32, 33, true},
                {34, 40, true},
                {41, 52, false},
                {53, 58, true},
                {60, 144, false}},
               "main");
    expectUsed(skin.advancedLayout,
               {{0, 27, true}, {30, 30, false}, {31, 32, true}, {33, 33, false}, {34, 51, true}},
               "advanced");
    expectUsed(skin.colourLayout,
               {{0, 6, false}, {7, 17, true}, {18, 18, false}, {19, 25, true}, {32, 32, false}},
               "colour");
    expectUsed(skin.warningLayout, {{0, 2, true}}, "warning");
    // The program labels the web page's control on the main page only; the other pages label it
    // with a text of their own (the colour page's texts end before its preview area).
    const LayoutEntry& website = skin.mainLayout[19];
    // Rectangle and text must both match in the same entry; the same text at another place does
    // not count.
    const auto labels = [&](std::span<const LayoutEntry> texts) {
        return std::any_of(texts.begin(), texts.end(), [&](const LayoutEntry& e) {
            return e.rect() == website.rect() && e.text == website.text;
        });
    };
    EXPECT_TRUE(labels(skin.advancedLayout)) << "the macro page";
    EXPECT_TRUE(labels(std::span(skin.colourLayout).first(32))) << "the lighting page";
    for (const Rect& r : {skin.editPanelRect, skin.repeatBoxRect, skin.nameBoxRect,
                          skin.macroListRect, skin.eventListRect})
        EXPECT_FALSE(r.empty());
    // Codes start at 1 here, so name 0 is not examined.
    for (int code = 1; code <= 54; ++code) {
        EXPECT_FALSE(skin.functionNames[code].empty()) << code;
        if (english) {
            EXPECT_TRUE(isAscii(skin.functionNames[code])) << skin.functionNames[code];
        }
    }
    if (english) {
        for (const std::span<const LayoutEntry> layout :
             {std::span<const LayoutEntry>(skin.mainLayout),
              {skin.advancedLayout},
              {skin.colourLayout},
              {skin.warningLayout}}) {
            for (const LayoutEntry& e : layout)
                EXPECT_TRUE(isAscii(e.text)) << e.text;
        }
    } else {
        // The other branch requires ASCII of the English texts, so these two samples show that
        // this run did not get them.
        EXPECT_FALSE(isAscii(skin.functionNames[1]));
        EXPECT_FALSE(isAscii(skin.warningLayout[2].text));
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedSkinTest,
                         testing::Values(UiLanguage::English, UiLanguage::Second),
                         [](const auto& info) {
                             // The result becomes part of the test name, where GoogleTest needs
                             // unique names without spaces or punctuation.
                             return info.param == UiLanguage::English ? "English" : "Japanese";
                         });

} // namespace
} // namespace orbo
