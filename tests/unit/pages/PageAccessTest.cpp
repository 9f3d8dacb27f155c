// The pages as assistive technology reads them, over the shipped skin of both languages: every
// control the keyboard reaches, with its role, its name from the layout texts and its state.

#include "ui/pages/PageAccess.h"

#include "config/ProfileEditing.h"
#include "tests/common/ShippedSkin.h"
#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/MainEntries.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orbo {
namespace {

// A control reduced to what a screen reader would announce first. The defaulted equality lets
// std::find look up a role and name pair.
struct Read {
    AccessRole role;
    std::string name;
    friend bool operator==(const Read&, const Read&) = default;
};

// Tests change profile and state, then call read() to get the controls as they stand at that
// moment. Both members persist between reads in one test, so a later read still sees earlier
// changes.
class PageAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, which matters
        // because read() loads the shipped skin.
        if (!test::shippedSkinPresent())
            GTEST_SKIP() << "the runnable tree has no skin";
        loadBuiltInDefaults(profile);
        // The indexes here count from 0 while the control names count from 1: dpiStep[1] belongs
        // to "Level 2", and dpiLevelEnabled[2] = false turns "Level 3" off. The tests below rely
        // on these values.
        profile.buttonFunction[3] = 5;
        profile.dpiStep[1] = 6;
        profile.dpiLevel = 1;
        profile.dpiLevelEnabled[2] = false;
        setDpiColourFromRgb(profile, 1, 255, 0, 0); // drawn as 255, 15, 15
    }

    // Sets the page, reloads the skin for the language and derives the slot names from it, in that
    // order, since the function names come from the skin. The configuration is fixed at 2 and the
    // macro mode at 1, which is why "PROFILE 2" and "REPEAT" are expected to be checked.
    AccessibleControls read(SkinPage page, UiLanguage language) {
        skin = std::make_unique<test::ShippedSkin>(language)->skin;
        state.currentPage = page;
        for (int slot = 0; slot < 7; ++slot)
            names[slot] = skin.functionNames[profile.buttonFunction[slot]];
        return accessibleControls({.state = state,
                                   .skin = skin,
                                   .currentConfig = 2,
                                   .uiLanguage = language,
                                   .slotNames = names,
                                   .selectedMacroMode = 1,
                                   .profile = profile});
    }
    static std::vector<Read> reads(const AccessibleControls& controls) {
        std::vector<Read> all;
        for (const AccessControl& c : controls.controls)
            all.push_back({c.role, c.name});
        return all;
    }
    // Returns the first control with exactly this name, or nullptr. The pointer refers into the
    // controls passed in, so it must not outlive them. Where two controls share a name, as the
    // SAVE buttons of the macro page do, the second cannot be reached this way.
    static const AccessControl* find(const AccessibleControls& controls, const std::string& name) {
        for (const AccessControl& c : controls.controls)
            if (c.name == name)
                return &c;
        return nullptr;
    }

    Profile profile;
    PageState state;
    Skin skin;
    std::array<std::string, 7> names;
};

TEST_F(PageAccessTest, EveryControlOfEachPageHasARoleAndANameInBothLanguages) {
    struct Case {
        SkinPage page;
        UiLanguage language;
        // A sample, not the full list: these must be present, while further controls and their
        // order do not matter.
        std::vector<Read> some;
    };
    using enum AccessRole;
    const Case cases[] = {
        {SkinPage::Main,
         UiLanguage::English,
         {{PageTab, "BUTTONS"}, {PushButton, "APPLY"}, {RadioButton, "PROFILE 2"},
          {PushButton, "Minimise"}, {ComboBox, "SIDE FRONT: Forward"}, {RadioButton, "Level 2"},
          {CheckBox, "Level 2 on"}, {PushButton, "Level 2 colour: red 255, green 15, blue 15"},
          {RadioButton, "Level 2, 1600 DPI"}, {RadioButton, "WHEEL MODE 1"}}},
        {SkinPage::Main,
         UiLanguage::Second,
         {{PageTab, "ボタン"}, {PushButton, "適用"}, {PushButton, "最小化"},
          {ComboBox, "サイド前: 進む"}, {RadioButton, "レベル 2, 1600 DPI"},
          {PushButton, "レベル 2 色: 赤 255, 緑 15, 青 15"}}},
        {SkinPage::Advanced,
         UiLanguage::English,
         {{PageTab, "MACROS"}, {PushButton, "Record"}, {CheckBox, "REPEAT"},
          {SpinBox, "POINTER SPEED"}, {SpinBox, "WHEEL SPEED"}, {SpinBox, "USB SPEED"},
          {Slider, "RAPID FIRE"}, {PushButton, "RAPID FIRE +"}}},
        {SkinPage::Advanced, UiLanguage::Second, {{PushButton, "記録"}, {Slider, "連射間隔"}}},
        {SkinPage::Colour,
         UiLanguage::English,
         {{CheckBox, "Yellow"}, {RadioButton, "CYCLE"}, {RadioButton, "SPEED 1"}}},
        {SkinPage::Colour, UiLanguage::Second, {{CheckBox, "黄"}, {RadioButton, "循環"}}},
    };
    for (const Case& c : cases) {
        const AccessibleControls controls = read(c.page, c.language);
        const std::vector<Read> all = reads(controls);
        for (const Read& wanted : c.some)
            EXPECT_NE(std::find(all.begin(), all.end(), wanted), all.end()) << wanted.name;
        for (const AccessControl& control : controls.controls) {
            EXPECT_FALSE(control.name.empty()) << "page " << static_cast<int>(c.page);
            // Child controls are exempt from the rectangle check; for them the test asks only for
            // a name.
            if (!control.child) {
                EXPECT_FALSE(control.rect.empty()) << control.name;
            }
        }
    }
    // The macro page's child controls are named by their labels.
    const AccessibleControls macros = read(SkinPage::Advanced, UiLanguage::English);
    std::vector<std::string> children;
    for (const AccessControl& c : macros.controls)
        if (c.child)
            children.push_back(c.name);
    // Compared as a whole, so a missing, extra or reordered child fails.
    EXPECT_EQ(children, (std::vector<std::string>{"MACROS", "EVENTS", "NAME", "COUNT"}));
}

TEST_F(PageAccessTest, ColourChipsAreNamedInTheOrderThePageShowsThem) {
    struct Case {
        UiLanguage language;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {UiLanguage::English, {"Yellow", "Blue", "Pink", "Green", "Red", "Cyan", "White"}},
        {UiLanguage::Second, {"黄", "青", "ピンク", "緑", "赤", "シアン", "白"}},
    };
    for (const Case& c : cases) {
        std::vector<AccessControl> chips;
        // The range binds to a member of the temporary that read() returns, which keeps that
        // temporary alive for the loop. The chips are copied out because they are used after it
        // ends.
        for (const AccessControl& control : read(SkinPage::Colour, c.language).controls)
            if (control.role == AccessRole::CheckBox)
                chips.push_back(control);
        // Left to right on the page, as the eye meets them.
        std::ranges::sort(chips, {}, [](const AccessControl& chip) { return chip.rect.x; });
        std::vector<std::string> names;
        for (const AccessControl& chip : chips)
            names.push_back(chip.name);
        EXPECT_EQ(names, c.names);
    }
}

// The macro page's SAVE and APPLY have the names of the common SAVE and APPLY beside them; each
// of the four says what it saves or applies, in both languages.
TEST_F(PageAccessTest, ButtonsOfTheSameNameSayWhatEachDoes) {
    for (UiLanguage language : {UiLanguage::English, UiLanguage::Second}) {
        const AccessibleControls macros = read(SkinPage::Advanced, language);
        std::vector<std::string> saves, applies;
        // stops and controls run in parallel: stops[i] tells which layer and entry controls[i]
        // stands for. The buttons are picked by stop because their names are the same.
        for (std::size_t i = 0; i < macros.stops.size(); ++i) {
            const FocusStop stop = macros.stops[i];
            const std::string& description = macros.controls[i].description;
            if (stop == FocusStop{FocusLayer::Main, 0} || stop == FocusStop{FocusLayer::Advanced, 1})
                saves.push_back(description);
            if (stop == FocusStop{FocusLayer::Main, 3} || stop == FocusStop{FocusLayer::Advanced, 5})
                applies.push_back(description);
        }
        for (const auto* pair : {&saves, &applies}) {
            // Asserted, not expected, because the lines below index both elements. It also shows
            // that both stops were found on the page.
            ASSERT_EQ(pair->size(), 2u);
            EXPECT_FALSE((*pair)[0].empty());
            EXPECT_FALSE((*pair)[1].empty());
            EXPECT_NE((*pair)[0], (*pair)[1]);
        }
    }
    // Each temporary lives until the comparison is done, so the pointers from find stay valid.
    // This also shows that the description follows the language.
    EXPECT_NE(find(read(SkinPage::Main, UiLanguage::English), "SAVE")->description,
              find(read(SkinPage::Main, UiLanguage::Second), "保存")->description);
}

TEST_F(PageAccessTest, StatesAndValuesAreThoseThePainterDraws) {
    // Focus is put on a different step from the chosen one: "Level 2, 800 DPI" has the focus while
    // 1600 DPI is checked, so mixing up the two states would fail.
    state.focus = {FocusLayer::Main, mainEntry::stepCell(1, 3)};
    AccessibleControls main = read(SkinPage::Main, UiLanguage::English);
    EXPECT_TRUE(find(main, "PROFILE 2")->checked) << "the current configuration";
    EXPECT_FALSE(find(main, "PROFILE 1")->checked);
    EXPECT_TRUE(find(main, "BUTTONS")->checked) << "the current page's tab";
    EXPECT_TRUE(find(main, "EN")->checked);
    EXPECT_TRUE(find(main, "Level 2")->checked) << "the active level";
    EXPECT_TRUE(find(main, "Level 2, 1600 DPI")->checked) << "the level's step";
    EXPECT_FALSE(find(main, "Level 3 on")->checked);
    EXPECT_TRUE(find(main, "Level 3, 200 DPI")->disabled) << "a step of a disabled level";
    EXPECT_TRUE(find(main, "Level 2, 800 DPI")->focused);
    // Guards against a second control, such as the level that owns the cell, claiming the focus as
    // well.
    EXPECT_EQ(std::count_if(main.controls.begin(), main.controls.end(),
                            [](const AccessControl& c) { return c.focused; }),
              1);

    // The hot control pressed with the pointer reads as pressed.
    state.mainHotId = 3;
    state.mouseDown = 1;
    main = read(SkinPage::Main, UiLanguage::English);
    EXPECT_TRUE(find(main, "APPLY")->pressed);
    EXPECT_FALSE(find(main, "SAVE")->pressed);

    // The stored speed counts from 0 and the spoken one from 1, so 4 reads as 5 of 10. The fire
    // interval is passed through unchanged.
    profile.pointerSpeed = 4;
    profile.fireInterval = 120;
    // Cell 7 of the row is focused while the value is 5: the row is exposed as one spin box, so
    // focus need not be on the cell that matches the value.
    state.focus = {FocusLayer::Advanced, advancedEntry::POINTER_FIRST + 7};
    const AccessibleControls macros = read(SkinPage::Advanced, UiLanguage::English);
    const AccessControl* pointer = find(macros, "POINTER SPEED");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->value, 5);
    EXPECT_EQ(pointer->maximum, 10);
    EXPECT_TRUE(pointer->focused) << "any cell of the row focused";
    EXPECT_EQ(find(macros, "RAPID FIRE")->value, 120);
    EXPECT_EQ(find(macros, "RAPID FIRE")->maximum, 300);
    EXPECT_TRUE(find(macros, "REPEAT")->checked) << "the selected macro's repeat mode";
}

} // namespace
} // namespace orbo
