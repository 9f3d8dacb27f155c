// The function pickers and the warning dialog against recording popups: when the warning comes,
// where each picker opens, which code each row assigns, when the pickers close, and what they
// draw.

#include "ui/popups/FunctionPicker.h"

#include "app/AppState.h"
#include "config/ProfileEditing.h"
#include "platform/sim/FakeImages.h"
#include "platform/sim/QuietPlatform.h"
#include "platform/sim/RecordingCanvas.h"
#include "platform/sim/RecordingPopups.h"
#include "platform/sim/RecordingWindow.h"
#include "ui/pages/PageFonts.h"
#include "ui/popups/WarningDlg.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

using sim::DrawCall;
using sim::PopupRecord;

constexpr int ROW = 29;               // both masks give rows 29 pixels high
constexpr Point MAIN_AT{300, 200};    // the main window's place on the screen
constexpr int WARNING_W = 130;
constexpr int WARNING_H = 70;

Skin pickerSkin() {
    Skin skin;
    // Slot n is main layout entry 20 + n. The boxes are 40 pixels apart, so a picker opened under
    // the wrong box shows up as a wrong y.
    for (int slot = 0; slot < 7; ++slot)
        skin.mainLayout[20 + slot] = {100, 50 + 40 * slot, 180, 30, ""};
    // Function codes start at 1, so name 0 is left alone. With the code in the name, a drawn text
    // tells which function its row stands for.
    for (int code = 1; code < FUNCTION_NAMES; ++code)
        skin.functionNames[code] = "f" + std::to_string(code);
    // The dialog's hit ids and end codes are one more than the entry index: entry 0 is 1 and entry
    // 1 is 2. Entry 2 is the message, which gives no hit.
    skin.warningLayout[0] = {10, 40, 50, 20, "OK"};
    skin.warningLayout[1] = {70, 40, 50, 20, "Cancel"};
    skin.warningLayout[2] = {10, 5, 110, 30, "Careful"};
    return skin;
}

// Each box's bottom-left corner on the screen.
Point under(int slot) {
    // Slot 2, for instance, gives (300 + 100, 200 + 50 + 80 + 30) = (400, 360). The result holds
    // just while the main window is at MAIN_AT.
    return {MAIN_AT.x + 100, MAIN_AT.y + 50 + 40 * slot + 30};
}

// The middle of row r of a picker.
Point rowPoint(int row) {
    // Rows count from 1 and the point is relative to the picker: row 1 gives (100, 14) and row 2
    // gives (100, 43). An x of 100 is the middle of the 200 pixel masks.
    return {100, (row - 1) * ROW + ROW / 2};
}

class FunctionPickers : public ::testing::Test {
protected:
    void SetUp() override {
        state.paths.skinsDir = "/skins";
        state.uiLanguage = UiLanguage::English;
        // Slot 0 holds the sole 1, the primary click, so opening it brings the warning while the
        // other slots open at once. Slots 5 and 6 hold 16 and 15, which belong to the group of row
        // 7.
        setFunctions({1, 2, 3, 5, 4, 16, 15});
        // 291 is ten rows of 29 and one extra pixel line; the second mask's 349 is twelve such
        // rows and one line.
        images.put("/skins/menu_mask.jpg", sim::FakeImages::filled(200, 291, {0, 0, 0}));
        images.put("/skins/advanced menu_mask.jpg", sim::FakeImages::filled(200, 349, {0, 0, 0}));
        // The warning's corners are cut away.
        Image warningMask = sim::FakeImages::filled(WARNING_W, WARNING_H, {0, 0, 0});
        // The first three bytes are the pixel at (0, 0). Making them white turns that pixel into a
        // hole, which the shape test below looks for.
        for (int c = 0; c < 3; ++c)
            warningMask.rgb[c] = 255;
        images.put("/skins/warning_mask.jpg", warningMask);
        // Popups are placed in screen coordinates while the layout is relative to the main window,
        // so the expected positions need a known origin.
        popups.setMainWindowOrigin(MAIN_AT);
        platform.images = images;
        platform.popups = popups;
        platform.window = window;
    }

    void setFunctions(std::array<int, 7> codes) {
        for (int slot = 0; slot < 7; ++slot)
            state.profile.buttonFunction[slot] = codes[slot];
    }
    std::array<int, 7> functions() const {
        std::array<int, 7> codes{};
        for (int slot = 0; slot < 7; ++slot)
            codes[slot] = state.profile.buttonFunction[slot];
        return codes;
    }

    void addMacros(std::initializer_list<const char*> names) {
        for (const char* name : names)
            state.macroSet.addMacro(name);
    }

    // Opens the picker of `slot`, confirming the warning if one comes.
    PopupRecord& open(int slot) {
        // The script has to be queued before the picker is opened, because the warning runs to its
        // end inside that call. It is queued just when a warning is due, so that no script is left
        // over for a later modal window.
        if (isOnlyPrimaryClick(state.profile, slot))
            popups.queueModal([](PopupRecord& warning) { warning.enter(); });
        picker.openFunctionPicker(slot);
        // The warning is destroyed by now and so not among the open popups, which leaves the
        // first-level picker at index 0. at() throws if no picker has opened, instead of returning
        // a bad reference.
        return *popups.openPopups().at(0);
    }
    PopupRecord* subPicker() {
        // The first-level picker opens first, so the second-level one, if there is one, is at
        // index 1.
        const auto open = popups.openPopups();
        return open.size() > 1 ? open[1] : nullptr;
    }
    // The picker asked to close from inside its own event; the main window's loop turns.
    void turnLoop() { window.runPosted(); }

    AppState state;
    Skin skin = pickerSkin();
    sim::FakeImages images;
    sim::RecordingPopups popups;
    sim::RecordingWindow window;
    sim::QuietPlatform platform;
    // Members are built in the order of declaration, so picker comes after the state, platform and
    // skin it takes. It is built before SetUp runs, and so has to look up the platform's parts
    // when it opens something and not when it is constructed.
    FunctionPicker picker{state, platform, skin};
};

TEST_F(FunctionPickers, WarningComesFirstForTheOnlyPrimaryClick) {
    struct Case {
        int slot;
        // Empty for the slots that bring no warning, in which case nothing is queued.
        std::function<void(PopupRecord&)> user; // in the warning
        bool warned;
        bool pickerOpens;
    };
    const Case cases[] = {
        {0, [](PopupRecord& w) { w.enter(); }, true, true},
        {0, [](PopupRecord& w) { w.escape(); }, true, false},
        {0, [](PopupRecord& w) { w.release({35, 50}); }, true, true},  // on OK
        {0, [](PopupRecord& w) { w.release({95, 50}); }, true, false}, // on cancel
        {1, nullptr, false, true},
        {6, nullptr, false, true},
    };
    for (const Case& c : cases) {
        // New popups for each case make record 0 belong to this case, and the picker is made after
        // them so that it is destroyed first.
        sim::RecordingPopups fresh;
        fresh.setMainWindowOrigin(MAIN_AT);
        platform.popups = fresh;
        FunctionPicker pickers{state, platform, skin};
        if (c.user)
            fresh.queueModal(c.user);
        pickers.openFunctionPicker(c.slot);

        // popups() also keeps the records of destroyed popups, while openPopups() lists those
        // still there. That is how the warning can be examined after it has gone.
        const bool warned = !fresh.popups().empty() && fresh.popups()[0]->kind == PopupKind::Modal;
        EXPECT_EQ(warned, c.warned) << "slot " << c.slot;
        EXPECT_EQ(fresh.openPopups().size(), c.pickerOpens ? 1u : 0u) << "slot " << c.slot;
        EXPECT_EQ(pickers.openSlot(), c.pickerOpens ? c.slot : -1);
        if (warned) {
            EXPECT_TRUE(fresh.popups()[0]->destroyed);
            // The warning stands where the picker will open, at the bottom-left corner of the
            // slot's box.
            EXPECT_EQ(fresh.popups()[0]->position, under(c.slot));
        }
        pickers.closeFunctionPicker();
    }
}

TEST_F(FunctionPickers, WarningHitsAndEndCodes) {
    struct Case {
        const char* what;
        std::vector<std::pair<char, Point>> steps; // m(ove), p(ress), r(elease)
        // The id of the button under the last point. It follows the pointer on a press or release
        // too, as the cancel case has no move at all.
        int hotAfter;
        int result; // 2 also when the script ends undecided and Escape follows
    };
    // The release decides, not the press: going down on OK and up on cancel gives 2. Edges are
    // half-open: OK spans x 10 to 59, so 60 is already outside. A release that hits no button
    // leaves the dialog running.
    const Case cases[] = {
        {"OK", {{'m', {35, 50}}, {'p', {35, 50}}, {'r', {35, 50}}}, 1, 1},
        {"cancel", {{'p', {95, 50}}, {'r', {95, 50}}}, 2, 2},
        {"pressed on OK, released on cancel", {{'p', {35, 50}}, {'r', {95, 50}}}, 2, 2},
        {"the message is never hit", {{'m', {30, 10}}, {'r', {30, 10}}}, NO_HIT, 2},
        {"between the buttons", {{'r', {65, 50}}}, NO_HIT, 2},
        {"right edge of OK is outside", {{'m', {60, 50}}}, NO_HIT, 2},
    };
    for (const Case& c : cases) {
        WarningDlg warning(state.popups, skin, "/skins", TEXT_FONT, images);
        int hot = -1;
        popups.queueModal([&](PopupRecord& w) {
            for (auto [kind, point] : c.steps) {
                if (kind == 'm')
                    w.move(point);
                else if (kind == 'p')
                    w.press(point);
                else
                    w.release(point);
            }
            // Read inside the script, while the dialog is still up and before the Escape that ends
            // an undecided one.
            hot = warning.hotId();
        });
        EXPECT_EQ(warning.doModal(popups), c.result) << c.what;
        EXPECT_EQ(hot, c.hotAfter) << c.what;
    }
}

TEST_F(FunctionPickers, WarningTakesItsShapeFromTheMaskAndDrawsRedTexts) {
    // The dialog takes its place from the shared popup state, which the picker sets to the box's
    // corner before the warning comes. Here it is set by hand.
    state.popups.popupOrigin = {10, 20};
    WarningDlg warning(state.popups, skin, "/skins", SECOND_LANGUAGE_FONT, images);
    sim::RecordingCanvas canvas;
    popups.queueModal([&](PopupRecord& w) {
        EXPECT_EQ(w.size, (Size{WARNING_W, WARNING_H}));
        EXPECT_EQ(w.position, (Point{10, 20}));
        ASSERT_FALSE(w.shape.empty());
        // The shape is a list of rectangles, and a hole is a point that none of them contains. An
        // empty list would pass this loop without checking anything, so that is ruled out first.
        for (const Rect& r : w.shape)
            EXPECT_FALSE(r.contains({0, 0})) << "the light corner is a hole";
        // Hovering cancel before the painting gives exactly one over patch, which calls[1] is
        // compared with.
        w.move({95, 50});
        ASSERT_TRUE(w.paintPending(canvas));
    });
    warning.doModal(popups);

    const auto& calls = canvas.calls();
    // The normal image, the one hovered button and three texts. The texts come after both images,
    // or the patch would cover the word on the button.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].imagePath, "/skins/warning_normal.jpg");
    EXPECT_EQ(calls[0].rect, (Rect{0, 0, WARNING_W, WARNING_H}));
    EXPECT_EQ(calls[1].imagePath, "/skins/warning_over.jpg");
    EXPECT_EQ(calls[1].rect, skin.warningLayout[1].rect());
    const std::string texts[] = {"OK", "Cancel", "Careful"};
    for (int k = 0; k < 3; ++k) {
        const DrawCall& text = calls[2 + k];
        const LayoutEntry& e = skin.warningLayout[k];
        // Measured with the same font as the dialog's, so the expected point follows the text's
        // real size. With another font the centring would come out different.
        const Size extent = canvas.textExtent(texts[k], SECOND_LANGUAGE_FONT);
        EXPECT_EQ(text.text, texts[k]);
        EXPECT_EQ(text.colour, (Rgb{255, 0, 0}));
        EXPECT_EQ(text.font, SECOND_LANGUAGE_FONT);
        EXPECT_EQ(text.point, (Point{e.x + (e.width - extent.width) / 2,
                                     e.y + (e.height - extent.height) / 2}));
    }
}

// A modal window with nothing to show would block every click of the program.
TEST_F(FunctionPickers, WarningWithoutAUsableMaskIsARectangleStill) {
    struct Case {
        const char* what;
        std::optional<Image> mask;
        std::optional<Image> normal;
        Size size;
    };
    // The sizes are tried in turn: the mask, then the normal image, then the layout. An all-white
    // mask counts as none, so the size is the normal image's 140 x 80 and not the mask's 130 x 70.
    // The layout's extent is the far corner of cancel: 70 + 50 = 120 by 40 + 20 = 60.
    const Case cases[] = {
        {"no mask", std::nullopt, sim::FakeImages::filled(140, 80, {0, 0, 0}), {140, 80}},
        {"all holes", sim::FakeImages::filled(130, 70, {255, 255, 255}),
         sim::FakeImages::filled(140, 80, {0, 0, 0}), {140, 80}},
        {"no images", std::nullopt, std::nullopt, {120, 60}}, // the layout's extent
    };
    for (const Case& c : cases) {
        // Separate images keep the fixture's warning mask out of the way.
        sim::FakeImages only;
        if (c.mask)
            only.put("/skins/warning_mask.jpg", *c.mask);
        if (c.normal)
            only.put("/skins/warning_normal.jpg", *c.normal);
        WarningDlg warning(state.popups, skin, "/skins", SECOND_LANGUAGE_FONT, only);
        popups.queueModal([&](PopupRecord& w) {
            EXPECT_EQ(w.size, c.size) << c.what;
            EXPECT_EQ(w.shape, (std::vector<Rect>{{0, 0, c.size.width, c.size.height}})) << c.what;
            // Shows that the buttons still react when the size did not come from the mask.
            w.release({95, 50}); // cancel is where the layout puts it
        });
        EXPECT_EQ(warning.doModal(popups), WARNING_CANCEL) << c.what;
    }
}

// A picker measured from a missing mask would open with no size: there, and invisible.
TEST_F(FunctionPickers, PickersWithoutTheirMasksAreMeasuredFromTheirImages) {
    sim::FakeImages withoutMasks;
    withoutMasks.put("/skins/menu_normal.jpg", sim::FakeImages::filled(200, 291, {0, 0, 0}));
    withoutMasks.put("/skins/advanced menu_normal.jpg",
                     sim::FakeImages::filled(200, 349, {0, 0, 0}));
    platform.images = withoutMasks;
    PopupRecord& menu = open(3);
    EXPECT_EQ(menu.size, (Size{200, 10 * ROW + 1}));
    menu.move(rowPoint(8));
    PopupRecord* sub = subPicker();
    ASSERT_NE(sub, nullptr);
    // The image is 349 pixels high, but the picker is as high as its rows need: the group of row 8
    // has ten, so 10 x 29 + 1 = 291.
    EXPECT_EQ(sub->size, (Size{200, 10 * ROW + 1}));
}

TEST_F(FunctionPickers, PickerOpensUnderTheBoxWithTenRowsAndTheLineBelow) {
    PopupRecord& menu = open(2);
    // The edited button's id is its main layout entry, 20 + slot.
    EXPECT_EQ(state.popups.editedButtonId, 22);
    EXPECT_EQ(state.popups.popupOrigin, under(2));
    EXPECT_EQ(menu.position, under(2));
    EXPECT_EQ(menu.size, (Size{200, 10 * ROW + 1}));
    EXPECT_EQ(menu.shape, (std::vector<Rect>{{0, 0, 200, 10 * ROW + 1}}));
    EXPECT_TRUE(menu.shown);
    // -1 stands for no owning popup. A second-level picker has the record index of its first-level
    // one here instead.
    EXPECT_EQ(menu.owner, -1);
    EXPECT_EQ(menu.kind, PopupKind::Modeless);
}

TEST_F(FunctionPickers, PickerReleasesAssignRowsOneToSix) {
    struct Case {
        int y;
        bool chosen; // rows 1..6 assign their number and close the picker
    };
    std::vector<Case> cases;
    // Three pixels into each row: y is 3 for row 1 and 32 for row 2. Rows 7 to 10 are groups, so a
    // release on them assigns nothing and the picker stays.
    for (int row = 1; row <= 10; ++row)
        cases.push_back({(row - 1) * ROW + 3, row <= 6});
    // y 290 is the extra line under row 10, still inside a picker 291 pixels high. Dividing by 29
    // would give a row 11 that does not exist.
    cases.push_back({10 * ROW, false}); // the last pixel line belongs to no row
    for (const Case& c : cases) {
        // Slot 1 starts with 16, a code that rows 1 to 6 cannot assign, so an unchanged slot
        // cannot be mistaken for an assigned one. Slot 0 keeps the 1, so no warning comes.
        setFunctions({1, 16, 3, 5, 4, 16, 15});
        PopupRecord& menu = open(1);
        menu.move({50, c.y});
        menu.press({50, c.y});
        menu.release({50, c.y});
        // y / ROW + 1 turns the point back into its row: 32 / 29 + 1 = 2.
        EXPECT_EQ(state.profile.buttonFunction[1], c.chosen ? c.y / ROW + 1 : 16) << "y " << c.y;
        // A choice just asks for the close, since the picker cannot be destroyed inside its own
        // event. It goes when the posted call runs.
        turnLoop();
        EXPECT_EQ(menu.open(), !c.chosen) << "y " << c.y;
        EXPECT_EQ(picker.openSlot(), c.chosen ? -1 : 1);
        // Closes the picker for the rows that assign nothing, so that the next case opens a new
        // one.
        picker.closeFunctionPicker();
    }
}

TEST_F(FunctionPickers, MovingThePrimaryClickAwayRepairsIt) {
    struct Case {
        std::array<int, 7> before;
        int slot;
        std::array<int, 7> after;
    };
    // The row chosen is 2 in both cases, and one slot must hold 1 afterwards. In the first, slots
    // 0 and 1 would both hold 2, and slot 1 becomes 1. In the second, slots 0 and 6 would both
    // hold 2, and slot 6 gets its 1 back, so the table ends as it began.
    const Case cases[] = {
        {{1, 2, 3, 5, 4, 16, 15}, 0, {2, 1, 3, 5, 4, 16, 15}},
        {{2, 3, 3, 5, 4, 16, 1}, 6, {2, 3, 3, 5, 4, 16, 1}},
    };
    for (const Case& c : cases) {
        setFunctions(c.before);
        PopupRecord& menu = open(c.slot);
        menu.release(rowPoint(2));
        EXPECT_EQ(functions(), c.after) << "slot " << c.slot;
        turnLoop();
    }
}

TEST_F(FunctionPickers, GroupRowsOpenTheirSecondLevelPickerBesideTheirRow) {
    addMacros({"Alpha", "Beta", "Gamma"});
    struct Case {
        int row;
        // The group row number less the group's row count, which puts both last rows level: 7 - 6
        // = 1, 8 - 10 = -2, 9 - 3 = 6 and 10 - 8 = 2. A negative value is above the picker's top.
        int rowsBelowTop; // the second-level picker's top, in rows from the picker's top
        std::vector<std::string> texts;
        int codeOfRow2;
    };
    const Case cases[] = {
        {7, 1, {"f11", "f12", "f13", "f14", "f15", "f16"}, 12},
        {8, -2, {"f21", "f22", "f23", "f24", "f25", "f26", "f27", "f28", "f29", "f30"}, 22},
        {9, 6, {"Alpha", "Beta", "Gamma"}, 42},
        {10, 2, {"f31", "f32", "f33", "f34", "f35", "f36", "f37", "f38"}, 32},
    };
    for (const Case& c : cases) {
        // The case before has put a group's code into slot 3, so the table is set back first.
        setFunctions({1, 2, 3, 5, 4, 16, 15});
        PopupRecord& menu = open(3);
        menu.move(rowPoint(c.row));
        PopupRecord* sub = subPicker();
        ASSERT_NE(sub, nullptr) << "row " << c.row;
        const int rows = static_cast<int>(c.texts.size());
        EXPECT_EQ(sub->position, (Point{under(3).x + 200, under(3).y + c.rowsBelowTop * ROW}));
        EXPECT_EQ(sub->size, (Size{200, rows * ROW + 1}));
        // The owner is an index into the list of all records. The picker and its group are the
        // last two, which makes the picker's index the size minus 2.
        EXPECT_EQ(sub->owner, static_cast<int>(popups.popups().size()) - 2);
        EXPECT_EQ(state.popups.subPickerRows, rows);

        sim::RecordingCanvas canvas;
        sub->paintPending(canvas);
        std::vector<std::string> texts;
        for (const DrawCall& call : canvas.calls())
            if (call.kind == DrawCall::Kind::DrawText)
                texts.push_back(call.text);
        EXPECT_EQ(texts, c.texts) << "row " << c.row;

        sub->move(rowPoint(2));
        sub->press(rowPoint(2));
        sub->release(rowPoint(2));
        EXPECT_EQ(state.profile.buttonFunction[3], c.codeOfRow2) << "row " << c.row;
        EXPECT_TRUE(state.popups.pickerClosePending);
        // Drops the calls made so far, so the list compared below holds what the closing itself
        // causes: one repaint of the main window.
        window.clearCalls();
        turnLoop();
        EXPECT_TRUE(popups.openPopups().empty()) << "both pickers close";
        EXPECT_EQ(window.calls(), (std::vector<std::string>{"invalidate"}));
    }
}

TEST_F(FunctionPickers, SecondLevelLastPixelLineAssignsNothingAndKeepsBothOpen) {
    PopupRecord& menu = open(3);
    menu.move(rowPoint(10));
    PopupRecord* sub = subPicker();
    ASSERT_NE(sub, nullptr);
    // 8 x 29 = 232 is the last line of an eight-row picker 233 pixels high: inside its window, but
    // in no row.
    sub->press({20, 8 * ROW});
    sub->release({20, 8 * ROW});
    turnLoop();
    EXPECT_EQ(state.profile.buttonFunction[3], 5);
    EXPECT_EQ(popups.openPopups().size(), 2u);
}

TEST_F(FunctionPickers, MacroGroupWithoutMacrosOpensNothing) {
    PopupRecord& menu = open(3);
    menu.move(rowPoint(9));
    // popups() counts destroyed records too, so 1 also rules out a group picker that opened and
    // closed again.
    EXPECT_EQ(popups.popups().size(), 1u);
    EXPECT_FALSE(state.popups.subPickerOpen);
    menu.release(rowPoint(9));
    EXPECT_EQ(state.profile.buttonFunction[3], 5);
}

TEST_F(FunctionPickers, SecondLevelPickerFollowsTheHoveredRow) {
    PopupRecord& menu = open(3);
    menu.move(rowPoint(8));
    PopupRecord* first = subPicker();
    ASSERT_NE(first, nullptr);
    // y 205 lies in row 8, which spans 203 to 231. Opening the group again for every move inside
    // its row would throw away the hot row in it, so the same record must still be there.
    menu.move({150, 7 * ROW + 2}); // the same row
    EXPECT_EQ(subPicker(), first);
    menu.move(rowPoint(7));
    // The record outlives its popup, so it can be asked after the close.
    EXPECT_TRUE(first->destroyed);
    ASSERT_NE(subPicker(), nullptr);
    EXPECT_EQ(state.popups.subPickerRows, 6);
    menu.move(rowPoint(3));
    EXPECT_EQ(subPicker(), nullptr);
    EXPECT_FALSE(state.popups.subPickerOpen);
}

// Press, drag and release, as in a desktop menu: from the function box (the main window keeps the
// grabbed pointer and hands it on) or from a group row into its second-level picker.
TEST_F(FunctionPickers, PressDragReleaseChoosesWhereTheButtonGoesUp) {
    const Point top = under(3);
    // The grabbed calls take points on the screen, whereas a popup's own events are relative to
    // that popup.
    auto onScreen = [&](Point p) { return Point{top.x + p.x, top.y + p.y}; };
    // Row 2 of the multimedia group (picker row 8), which opens two rows above the picker's top.
    const Point groupRow2{200 + 50, -2 * ROW + rowPoint(2).y};
    struct Case {
        const char* what;
        std::function<void(PopupRecord& menu)> drag;
        int code; // slot 3 holds 5 before
    };
    const Case cases[] = {
        {"box to picker row",
         [&](PopupRecord&) {
             EXPECT_TRUE(picker.takeGrabbedMove(onScreen(rowPoint(4))));
             EXPECT_TRUE(picker.takeGrabbedMove(onScreen(rowPoint(2))));
             EXPECT_EQ(state.popups.pickerHotRow, 2);
             EXPECT_TRUE(picker.takeGrabbedRelease(onScreen(rowPoint(2))));
         },
         2},
        {"box to group row to its picker",
         [&](PopupRecord&) {
             picker.takeGrabbedMove(onScreen(rowPoint(8)));
             EXPECT_TRUE(picker.takeGrabbedMove(onScreen(groupRow2)));
             EXPECT_TRUE(state.popups.subPickerOpen);
             EXPECT_TRUE(picker.takeGrabbedRelease(onScreen(groupRow2)));
         },
         22},
        {"box to nowhere",
         [&](PopupRecord&) {
             picker.takeGrabbedMove(onScreen(rowPoint(2)));
             // The result tells whether a picker took the event. Outside both it is false, and the
             // release then chooses nothing.
             EXPECT_FALSE(picker.takeGrabbedMove(onScreen({-20, 5})));
             EXPECT_FALSE(picker.takeGrabbedRelease(onScreen({-20, 5})));
         },
         5},
        {"group row to its picker",
         [&](PopupRecord& menu) {
             menu.move(rowPoint(8));
             menu.press(rowPoint(8));
             // The pressed picker gets the moves outside its own window and has to pass them on to
             // the group. Taken as a leave, this move would close the group before the button goes
             // up.
             menu.move(groupRow2);
             EXPECT_TRUE(state.popups.subPickerOpen) << "the drag kept the group open";
             EXPECT_EQ(state.popups.pickerHotRow, 8);
             menu.release(groupRow2);
             EXPECT_FALSE(state.popups.pickerPressed);
         },
         22},
        {"group row to nowhere",
         [&](PopupRecord& menu) {
             menu.move(rowPoint(8));
             menu.press(rowPoint(8));
             // The group of row 8 ends at y -58 + 291 = 233, so y 261 is below it, and x 260 is to
             // the right of the first picker: in neither.
             menu.move({260, 9 * ROW});
             menu.release({260, 9 * ROW});
             EXPECT_FALSE(state.popups.pickerPressed);
             EXPECT_TRUE(state.popups.subPickerOpen);
         },
         5},
    };
    for (const Case& c : cases) {
        setFunctions({1, 2, 3, 5, 4, 16, 15});
        PopupRecord& menu = open(3);
        c.drag(menu);
        EXPECT_EQ(state.profile.buttonFunction[3], c.code) << c.what;
        // 5 is what the slot held before, so an unchanged code means nothing was chosen and no
        // close may be pending.
        EXPECT_EQ(state.popups.pickerClosePending, c.code != 5) << c.what;
        picker.closeFunctionPicker();
    }
}

TEST_F(FunctionPickers, PickersStayWhollyOnTheScreen) {
    // The main window near the screen's bottom-right corner: the picker is moved up and left by
    // the least distance, and its second-level picker opens on its left, where there is room.
    popups.setScreen({0, 0, 800, 600});
    popups.setMainWindowOrigin({500, 400});
    PopupRecord& menu = open(6);
    // Slot 6's corner would be (600, 720). A width of 200 just fits there, so x comes out as 600,
    // while y goes up to 600 - 291 = 309.
    EXPECT_EQ(menu.position, (Point{800 - 200, 600 - (10 * ROW + 1)}));
    menu.move(rowPoint(8));
    PopupRecord* sub = subPicker();
    ASSERT_NE(sub, nullptr);
    // On the right the group would start at x 800, beyond the screen, so it goes to 600 - 200 =
    // 400. Its top stays two rows above the picker's.
    EXPECT_EQ(sub->position, (Point{menu.position.x - 200, menu.position.y - 2 * ROW}));

    // At the screen's top the multimedia group, which reaches above its picker, comes down.
    popups.setMainWindowOrigin({0, -70});
    picker.closeFunctionPicker();
    PopupRecord& high = open(1);
    EXPECT_EQ(high.position.y, 0 + 50 + 40 + 30 - 70);
    high.move(rowPoint(8));
    ASSERT_NE(subPicker(), nullptr);
    // The picker's top is at y 50, so the group's usual place would be 50 - 58 = -8, which is held
    // at 0. To the right there is room, so x is not changed.
    EXPECT_EQ(subPicker()->position, (Point{100 + 200, 0}));
}

TEST_F(FunctionPickers, PickerPaintsHoveredRowThenCentredTexts) {
    PopupRecord& menu = open(1);
    sim::RecordingCanvas canvas;
    menu.move(rowPoint(4));
    menu.paintPending(canvas);
    menu.press(rowPoint(4));
    menu.paintPending(canvas);
    const auto& calls = canvas.calls();
    // Two paintings of twelve calls each: the normal image, one band and ten texts. The press has
    // to cause a repaint of its own for the second painting to be there.
    ASSERT_EQ(calls.size(), 24u);
    for (int pass = 0; pass < 2; ++pass) {
        const DrawCall* c = &calls[pass * 12];
        EXPECT_EQ(c[0].imagePath, "/skins/menu_normal.jpg");
        EXPECT_EQ(c[0].rect, (Rect{0, 0, 200, 10 * ROW + 1}));
        EXPECT_EQ(c[1].imagePath, pass == 0 ? "/skins/menu_over.jpg" : "/skins/menu_down.jpg");
        // The band is row 4 alone, from y 87 and 29 high, copied over the full width.
        EXPECT_EQ(c[1].rect, (Rect{0, 3 * ROW, 200, ROW}));
        for (int row = 1; row <= 10; ++row) {
            const DrawCall& text = c[1 + row];
            const Size extent = canvas.textExtent(text.text, TEXT_FONT);
            EXPECT_EQ(text.text, "f" + std::to_string(row));
            EXPECT_EQ(text.colour, (Rgb{255, 255, 255}));
            EXPECT_EQ(text.point, (Point{(200 - extent.width) / 2,
                                         (row - 1) * ROW + (ROW - extent.height) / 2}));
        }
    }
}

TEST_F(FunctionPickers, ClosingTakesBothPickersAwayAndCancelsAPendingClose) {
    PopupRecord& menu = open(3);
    menu.move(rowPoint(7));
    ASSERT_EQ(popups.openPopups().size(), 2u);
    PopupRecord* group = subPicker();
    ASSERT_NE(group, nullptr);
    group->release(rowPoint(1)); // chosen: the close waits for the loop
    EXPECT_EQ(popups.openPopups().size(), 2u);
    // Closes at once, although the close posted by the choice above has not run yet.
    picker.closeFunctionPicker();
    EXPECT_TRUE(popups.openPopups().empty());
    EXPECT_FALSE(state.popups.pickerOpen);
    EXPECT_FALSE(state.popups.subPickerOpen);

    // The close asked for earlier must not take the next picker away.
    open(4);
    // Runs whatever the earlier choice posted. The new picker must survive it, so closing has to
    // take back the pending request as well.
    turnLoop();
    EXPECT_EQ(picker.openSlot(), 4);
}

TEST_F(FunctionPickers, HidingTheMainWindowClosesThePickers) {
    PopupRecord& menu = open(3);
    menu.move(rowPoint(7));
    // Called directly, as no popup event stands for this. Like a choice it takes effect when the
    // loop turns, but it assigns nothing.
    menu.client->onOwnerHidden();
    turnLoop();
    EXPECT_TRUE(popups.openPopups().empty());
    EXPECT_EQ(state.profile.buttonFunction[3], 5);
}

} // namespace
} // namespace orbo

namespace orbo {
namespace {

// The keys reach the picker through the main window; the hot row they move is the pointer's.
TEST_F(FunctionPickers, KeysMoveTheHotRowGoIntoTheSecondLevelAndPick) {
    addMacros({"Alpha", "Beta"});
    struct Case {
        int slot;             // slots hold 1, 2, 3, 5, 4, 16, 15 before
        std::vector<Key> keys;
        int hotRow;           // of the picker, after the keys
        int subHotRow;        // of the second level, NO_HIT when it is not open
        int code;             // the slot's function after the keys and a turn of the loop
        bool open;
    };
    using enum Key;
    // Slot 5 holds 16, the sixth function of the group that starts at 11, so it opens on row 7 and
    // second-level row 6. Slot 1 opens on row 2: five Downs reach row 7, Right enters at row 1,
    // Down goes to row 2, and Enter picks 12. Seven Downs reach row 9, the macros, where Enter
    // first goes in and then picks 41.
    const Case cases[] = {
        // Opened on its function's row; Down twice and Enter picks row 4.
        {1, {}, 2, NO_HIT, 2, true},
        {1, {Down, Down, Enter}, 4, NO_HIT, 4, false},
        // Round the ends: Up from row 1 goes to row 10, Down from 10 to 1.
        {1, {Up, Up}, 10, NO_HIT, 2, true},
        {1, {Up, Up, Down}, 1, NO_HIT, 2, true},
        // A function of a group opens with its second level, on its row there.
        {5, {}, 7, 6, 16, true},
        {5, {Up, Enter}, 7, 5, 15, false},
        // Left goes back to the first level, leaving the second one open without a hot row.
        {5, {Left}, 7, NO_HIT, 16, true},
        {5, {Left, Down}, 8, NO_HIT, 16, true},
        // Right and Enter go into a group's second level at its first row; on rows 1..6 Right
        // does nothing.
        {1, {Right}, 2, NO_HIT, 2, true},
        {1, {Down, Down, Down, Down, Down, Right, Down, Enter}, 7, 2, 12, false},
        {1, {Down, Down, Down, Down, Down, Down, Down, Enter, Enter}, 9, 1, 41, false},
        // Escape closes both levels and changes nothing.
        {5, {Escape}, 7, 6, 16, false},
        {1, {Down, Escape}, 3, NO_HIT, 2, false},
    };
    for (const Case& c : cases) {
        setFunctions({1, 2, 3, 5, 4, 16, 15});
        // Opening by keyboard sets the hot row to the slot's function, so the keys have a place to
        // start from.
        picker.openFunctionPicker(c.slot, FunctionPicker::OpenedBy::Keyboard);
        for (Key key : c.keys)
            picker.onKey(key);
        // Taken before the loop turns, so after a choice the pickers are still in it.
        const auto open = popups.openPopups();
        EXPECT_EQ(state.popups.pickerHotRow, c.hotRow) << "slot " << c.slot;
        if (c.open) {
            ASSERT_FALSE(open.empty());
            // A second level is open whenever the hot row is a group, even after Left has taken
            // the hot row out of it.
            EXPECT_EQ(open.size() > 1, c.subHotRow != NO_HIT || c.hotRow >= FIRST_GROUP_ROW);
        }
        if (c.subHotRow != NO_HIT || open.size() > 1) {
            EXPECT_EQ(state.popups.lastSubPickerHotRow, c.subHotRow) << "slot " << c.slot;
        }
        turnLoop();
        EXPECT_EQ(state.profile.buttonFunction[c.slot], c.code) << "slot " << c.slot;
        EXPECT_EQ(picker.openSlot() >= 0, c.open) << "slot " << c.slot;
        picker.closeFunctionPicker();
    }
}

TEST_F(FunctionPickers, PointerAndKeysMoveOneHotRow) {
    PopupRecord& menu = open(3);
    EXPECT_EQ(state.popups.pickerHotRow, NO_HIT) << "the pointer opens without a hot row";
    menu.move(rowPoint(3));
    picker.onKey(Key::Down);
    EXPECT_EQ(state.popups.pickerHotRow, 4);
    sim::RecordingCanvas canvas;
    // The first painting since the opening, so it shows the state after both the move and the key.
    // Row 4 starts at 3 x ROW, and a second band at row 3 would mean that pointer and keys each
    // had their own row.
    menu.paintPending(canvas);
    std::vector<Point> copied;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::CopyImage)
            copied.push_back(call.point);
    EXPECT_EQ(copied, (std::vector<Point>{{0, 0}, {0, 3 * ROW}}))
        << "the normal image and the one hot band";
    menu.move(rowPoint(8));
    picker.onKey(Key::Right);
    PopupRecord* sub = subPicker();
    ASSERT_NE(sub, nullptr);
    // Right has entered the group at row 1; the pointer now takes the same hot row to 3 and Down
    // to 4. The group starts at 21, so Enter picks 24. A row kept apart for the keys would have
    // gone from 1 to 2 and picked 22.
    sub->move(rowPoint(3));
    picker.onKey(Key::Down);
    picker.onKey(Key::Enter);
    EXPECT_EQ(state.profile.buttonFunction[3], 24);
}

} // namespace
} // namespace orbo
