/*
 * Checks how a pointer position becomes a hot control and how a press on it becomes an action.
 * trackPointer tests the point against the main, colour and advanced layouts, stores a hot id for
 * each in PageState and returns the layers whose id changed, which are the ones to repaint.
 * leavePointer clears those ids, and pressAction decides from them and the current page. The skins
 * are built by hand so that a point falls on known entries.
 */
#include "ui/pages/PageHits.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

// Main entry 0 overlaps entry 4 at (15, 15); entries 10 and 11 are the advanced and colour tabs;
// entry 30 is a main-page setting.
Skin testSkin() {
    // Entries not set here must catch no pointer, as the tests expect NO_HIT away from the ones
    // placed. Colour entries 11 and 12 share one square on purpose, so 11 wins there by its lower
    // index.
    Skin skin;
    skin.mainLayout[0] = {0, 0, 20, 20, "Save"};
    skin.mainLayout[4] = {10, 10, 20, 20, "1"};
    skin.mainLayout[9] = {100, 0, 10, 10, "Main"};
    skin.mainLayout[10] = {110, 0, 10, 10, "Adv"};
    skin.mainLayout[11] = {120, 0, 10, 10, "Colour"};
    skin.mainLayout[22] = {0, 100, 50, 10, ""};
    skin.mainLayout[30] = {200, 200, 10, 10, ""};
    skin.colourLayout[11] = {300, 0, 10, 10, ""};
    skin.colourLayout[12] = {300, 0, 10, 10, ""};
    skin.colourLayout[14] = {310, 0, 10, 10, ""};
    skin.advancedLayout[3] = {200, 200, 10, 10, ""};
    skin.advancedLayout[20] = {400, 0, 10, 10, ""};
    return skin;
}

TEST(PageHits, OverlappingEntriesGoToTheLowestIndex) {
    const Skin skin = testSkin();
    PageState state;
    // Entry 0 spans 0 to 20 and entry 4 spans 10 to 30, so (15, 15) lies in both and (25, 25) in
    // entry 4 alone.
    trackPointer(state, {15, 15}, skin, 0);
    EXPECT_EQ(state.mainHotId, 0);
    trackPointer(state, {25, 25}, skin, 0);
    EXPECT_EQ(state.mainHotId, 4);
}

TEST(PageHits, RepaintsOncePerChangedHotIdInMainColourAdvancedOrder) {
    const Skin skin = testSkin();
    PageState state;
    // (200, 200) holds main entry 30 and advanced entry 3 at once.
    EXPECT_EQ(trackPointer(state, {205, 205}, skin, 0),
              (std::vector{HotLayer::Main, HotLayer::Advanced}));
    // The pointer moved, but inside the same two entries, so there is nothing to repaint.
    EXPECT_TRUE(trackPointer(state, {206, 206}, skin, 0).empty());
    // Main and advanced lose their entries while colour gains 11: three changes from one move,
    // with going dark counted like lighting up.
    EXPECT_EQ(trackPointer(state, {305, 5}, skin, 0),
              (std::vector{HotLayer::Main, HotLayer::Colour, HotLayer::Advanced}));
}

TEST(PageHits, LeavingTheWindowUnlightsWhatWasLit) {
    const Skin skin = testSkin();
    PageState state;
    trackPointer(state, {205, 205}, skin, 0);
    // Colour is absent because nothing in it was lit.
    EXPECT_EQ(leavePointer(state), (std::vector{HotLayer::Main, HotLayer::Advanced}));
    EXPECT_EQ(state.mainHotId, NO_HIT);
    EXPECT_EQ(state.advHotId, NO_HIT);
    // The remembered id has to be cleared too; otherwise returning to the same control could look
    // like no change and it would stay unlit.
    EXPECT_EQ(state.lastMainHotId, NO_HIT);
    EXPECT_TRUE(leavePointer(state).empty()) << "nothing was lit the second time";
    // Coming back onto the same control lights it again.
    EXPECT_EQ(trackPointer(state, {205, 205}, skin, 0),
              (std::vector{HotLayer::Main, HotLayer::Advanced}));
}

TEST(PageHits, OtherPagesHitOnlyTheCommonControlsOfTheMainLayout) {
    const Skin skin = testSkin();
    PageState state;
    state.currentPage = SkinPage::Advanced;
    // The same point hits main entry 30 on the main page. On this page that entry is out of reach,
    // so only the advanced control beneath it lights up.
    trackPointer(state, {205, 205}, skin, 0);
    EXPECT_EQ(state.mainHotId, NO_HIT);
    EXPECT_EQ(state.advHotId, 3);
}

TEST(PageHits, SteadyLightingModesDoNotOfferTheSpeedControls) {
    const Skin skin = testSkin();
    PageState state;
    // Mode 2 is a steady one and mode 1 is not. The same point (315, 5) misses entry 14 in the
    // first and hits it in the second, while entry 11 can be hit in mode 2 as well.
    trackPointer(state, {305, 5}, skin, 2);
    EXPECT_EQ(state.colourHotId, 11);
    trackPointer(state, {315, 5}, skin, 2);
    EXPECT_EQ(state.colourHotId, NO_HIT);
    trackPointer(state, {315, 5}, skin, 1);
    EXPECT_EQ(state.colourHotId, 14);
}

// Each entry on a square of its own along a row: which of them a pointer move reaches, by page and
// lighting mode.
TEST(PageHits, EachLayoutIsHitTestedUpToItsLastControl) {
    struct Case {
        const char* what;
        SkinPage page;
        int ledMode;
        HotLayer layer;
        int entry;
        bool hit;
    };
    // Pairs on either side of a limit: on other pages main entries stop after 19, advanced ones
    // after 37, colour ones after 17, or after 11 in a steady mode. On the main page entry 149 is
    // still reachable.
    const Case cases[] = {
        {"main page, last entry", SkinPage::Main, 0, HotLayer::Main, 149, true},
        {"other page, web page", SkinPage::Colour, 0, HotLayer::Main, 19, true},
        {"other page, past the common controls", SkinPage::Colour, 0, HotLayer::Main, 20, false},
        {"advanced, last control", SkinPage::Advanced, 0, HotLayer::Advanced, 37, true},
        {"advanced, first title", SkinPage::Advanced, 0, HotLayer::Advanced, 38, false},
        {"colour, last entry with speed", SkinPage::Colour, 1, HotLayer::Colour, 17, true},
        {"colour, DPI text", SkinPage::Colour, 1, HotLayer::Colour, 18, false},
        {"colour steady, fastest speed", SkinPage::Colour, 3, HotLayer::Colour, 11, true},
        {"colour steady, next speed", SkinPage::Colour, 3, HotLayer::Colour, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Skin skin;
        const auto place = [](auto& layout) {
            // Entry i covers x from 10 * i up to 10 * i + 10, so the point 10 * entry + 5 is its
            // middle; entry 37 is tried at x 375.
            for (int i = 0; i < static_cast<int>(layout.size()); ++i)
                layout[i] = {10 * i, 0, 10, 10, ""};
        };
        place(skin.mainLayout);
        place(skin.advancedLayout);
        place(skin.colourLayout);
        PageState state;
        state.currentPage = c.page;
        trackPointer(state, {10 * c.entry + 5, 5}, skin, c.ledMode);
        // The three layouts share the same squares, so one move may light several layers. Only the
        // id of the layer named by the case is compared.
        const int hot = c.layer == HotLayer::Main       ? state.mainHotId
                        : c.layer == HotLayer::Advanced ? state.advHotId
                                                        : state.colourHotId;
        EXPECT_EQ(hot, c.hit ? c.entry : NO_HIT);
    }
}

TEST(PageHits, PressActions) {
    struct Case {
        SkinPage page;
        int main, colour, adv;
        PressAction expected;
    };
    // Hot ids of a page not shown are ignored: on the main page, colour 3 and advanced 3 still
    // give MoveWindow. A tab beats a control of the page, as main 9 over advanced 2 shows. Entry
    // 23 opens picker 3, while settings keep their entry number. An empty action means the press
    // does nothing yet, which differs from MoveWindow on bare background.
    const Case cases[] = {
        {SkinPage::Main, 10, NO_HIT, NO_HIT, {PressAction::EnterPage, 0, SkinPage::Advanced}},
        {SkinPage::Main, 11, NO_HIT, NO_HIT, {PressAction::EnterPage, 0, SkinPage::Colour}},
        {SkinPage::Main, 9, NO_HIT, NO_HIT, {}}, // the tab of the page shown
        {SkinPage::Main, 0, NO_HIT, NO_HIT, {}}, // common controls act on release
        {SkinPage::Main, 23, NO_HIT, NO_HIT, {PressAction::OpenPicker, 3}},
        {SkinPage::Main, 41, NO_HIT, NO_HIT, {PressAction::MainSettings, 41}},
        {SkinPage::Main, NO_HIT, 3, 3, {PressAction::MoveWindow}},
        {SkinPage::Advanced, 9, NO_HIT, 2, {PressAction::EnterPage, 0, SkinPage::Main}},
        {SkinPage::Advanced, 11, NO_HIT, NO_HIT, {PressAction::EnterPage, 0, SkinPage::Colour}},
        {SkinPage::Advanced, NO_HIT, NO_HIT, 7, {PressAction::MacroButton, 7}},
        {SkinPage::Advanced, NO_HIT, NO_HIT, 8, {PressAction::AdvancedSettings, 8}},
        {SkinPage::Advanced, NO_HIT, 5, NO_HIT, {PressAction::MoveWindow}},
        {SkinPage::Advanced, 0, NO_HIT, NO_HIT, {}},
        {SkinPage::Colour, 9, NO_HIT, NO_HIT, {PressAction::EnterPage, 0, SkinPage::Main}},
        {SkinPage::Colour, 10, NO_HIT, NO_HIT, {PressAction::EnterPage, 0, SkinPage::Advanced}},
        {SkinPage::Colour, NO_HIT, 16, NO_HIT, {PressAction::ColourSettings, 16}},
        {SkinPage::Colour, NO_HIT, 17, NO_HIT, {}},
        {SkinPage::Colour, NO_HIT, NO_HIT, 4, {PressAction::MoveWindow}},
        {SkinPage::Colour, 5, NO_HIT, NO_HIT, {}},
    };
    for (const Case& c : cases) {
        PageState state;
        // The ids are set directly instead of through trackPointer, so a case can combine layers
        // freely without a layout.
        state.currentPage = c.page;
        state.mainHotId = c.main;
        state.colourHotId = c.colour;
        state.advHotId = c.adv;
        const PressAction action = pressAction(state);
        EXPECT_EQ(action, c.expected) << "page " << static_cast<int>(c.page) << " main " << c.main
                                      << " colour " << c.colour << " adv " << c.adv;
    }
}

} // namespace
} // namespace orbo
