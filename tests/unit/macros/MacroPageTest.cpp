// The macro page's controls, buttons and event menu against recording child controls, dialogs,
// menus and files kept in memory.

#include "macros/MacroPage.h"
#include "app/AppState.h"
#include "app/DialogFolder.h"
#include "device/ButtonFunctions.h"
#include "macros/MacroFile.h"
#include "macros/MacroName.h"
#include "macros/MacroPageTexts.h"
#include "platform/sim/MemoryProfileFiles.h"
#include "platform/sim/QuietPlatform.h"
#include "platform/sim/RecordingDesktop.h"
#include "platform/sim/RecordingDialogs.h"
#include "platform/sim/RecordingWindow.h"
#include "tests/unit/macros/MacroRecords.h"
#include "ui/menus/MenuResource.h"
#include "ui/pages/PageFonts.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

using Lines = std::vector<std::string>;

// The event code that the event list shows as A; it is not a virtual key like the one below.
constexpr std::uint8_t KEY_A = 4;
constexpr int VK_RETURN = 13;

class MacroPageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        state.paths = makePaths("/app");
        state.currentConfig = 1;
        state.uiLanguage = UiLanguage::English;
        window.setChildClient(&page);
        page.loadMenu(UiLanguage::English, TEXT_FONT);
        state.pages.currentPage = SkinPage::Advanced;
        for (ChildControl c : {ChildControl::RepeatBox, ChildControl::NameBox,
                               ChildControl::MacroList, ChildControl::EventList})
            window.createChild(c, {}, TEXT_FONT);
    }

    // Bypasses the name box and its checks. The refresh leaves a macro selected, which the record
    // button test counts on.
    void addMacros(const Lines& names) {
        for (const std::string& name : names)
            state.macroSet.addMacro(name);
        page.refreshMacroList();
    }

    // Takes mode, repeat count, events and delays from the given record but keeps the slot's own
    // name. The page isn't told: the event list shows the change only after selectMacro or another
    // call that fills it.
    void setEvents(int slot, const MacroRecord& events) {
        state.macroSet.edit(slot, [&](MacroRecord& r) {
            const auto name = r.name;
            r = events;
            r.name = name;
        });
    }

    sim::RecordingListBox& macros() { return *window.list(ChildControl::MacroList); }
    sim::RecordingListBox& events() { return *window.list(ChildControl::EventList); }
    sim::RecordingEditBox& nameBox() { return *window.edit(ChildControl::NameBox); }
    sim::RecordingEditBox& repeatBox() { return *window.edit(ChildControl::RepeatBox); }
    MacroRecord macro(int slot) { return state.macroSet.snapshot(slot); }

    // Messages pile up over the whole test, so an expected list names everything shown since its
    // start, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& m : dialogs.messages())
            texts.push_back(m.text);
        return texts;
    }

    // A right-button release over line `line` of the event list, choosing `command` when the
    // menu opens.
    void rightClickLine(int line, int command) {
        // Queued first, because the menu asks for its choice while rightClick runs.
        menus.queueChoice(command);
        rightClick(line);
    }
    // Screen coordinates: 5 pixels in from the left edge and 3 below the top of the line. A line
    // past the last one is allowed and lands below the text, which the tests for empty space use.
    void rightClick(int line) {
        const Rect r = events().clientRectOnScreen();
        page.onRightUp(ChildControl::EventList,
                       {r.x + 5, r.y + line * sim::RecordingListBox::LINE_HEIGHT + 3});
    }

    AppState state;
    sim::MemoryProfileFiles files;
    sim::RecordingDialogs dialogs;
    sim::RecordingWindow window;
    sim::RecordingMenus menus;
    sim::QuietPlatform quiet;
    Platform platform = [this] {
        Platform looked = quiet;
        looked.files = files;
        looked.dialogs = dialogs;
        looked.window = window;
        looked.menus = menus;
        return looked;
    }();
    MacroPage page{state, platform};
};

TEST_F(MacroPageFixture, AddingNamesAndTheirRefusals) {
    nameBox().setText("Fire");
    page.onEnter(ChildControl::NameBox);
    nameBox().setText("Jump");
    page.onButton(MACRO_ADD);
    EXPECT_EQ(macros().lines, (Lines{"Fire", "Jump"}));
    EXPECT_EQ(macros().selectedLine(), 1);
    EXPECT_EQ(state.macroSet.selectedMacro(), 1);
    EXPECT_GT(macros().focused, 0);

    // Fire gets an event while Jump is selected, so seeing it below proves that the refused name
    // switched the page to the macro that already has it.
    setEvents(0, test::recordWith(0, 1, {{KEY_A, ActionDown, 50}}));
    nameBox().setText("Fire");
    page.onButton(MACRO_ADD);
    EXPECT_EQ(macros().lines.size(), 2u);
    EXPECT_EQ(macros().selectedLine(), 0);
    EXPECT_EQ(state.macroSet.selectedMacro(), 0);
    EXPECT_EQ(events().lines, (Lines{"[↓]A"})) << "the first Fire shows with its events";

    nameBox().setText("");
    page.onButton(MACRO_ADD);
    EXPECT_EQ(messages(), (Lines{"Repeat name", "Please enter a name"}));
    EXPECT_EQ(macros().lines.size(), 2u);
}

// The count is checked before the name: an empty, a taken and a new name all get the same refusal.
TEST_F(MacroPageFixture, TwelveMacrosRefuseAnyName) {
    addMacros({"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11"});
    for (const char* name : {"", "m3", "new"}) {
        nameBox().setText(name);
        page.onButton(MACRO_ADD);
    }
    EXPECT_EQ(messages(), Lines(3, "The number is exceeded"));
    EXPECT_EQ(macros().lines.size(), 12u);
}

TEST_F(MacroPageFixture, SecondLanguageMessages) {
    state.uiLanguage = UiLanguage::Second;
    page.onButton(MACRO_ADD);
    page.onButton(MACRO_RECORD);
    EXPECT_EQ(messages(), (Lines{"名前を入力してください", "最初に項目を選択"}));
}

TEST_F(MacroPageFixture, DeletingSelectsTheNeighbourAndEmptiesTheBoxesAtTheEnd) {
    addMacros({"a", "b", "c"});
    // b gets an event so that its line shows the event list following the selection once a is
    // gone.
    setEvents(1, test::recordWith(1, 4, {{KEY_A, ActionDown, 10}}));
    macros().selectLine(0);
    // No answer is queued, yet the delete goes through, so the recording dialogs answer Ok unless
    // told otherwise.
    page.onButton(MACRO_DELETE);
    EXPECT_EQ(macros().lines, (Lines{"b", "c"}));
    EXPECT_EQ(macros().selectedLine(), 0);
    EXPECT_EQ(nameBox().text(), "b");
    EXPECT_EQ(events().lines, (Lines{"[↓]A"}));
    EXPECT_EQ(dialogs.messages().at(0).style, MessageBoxStyle::OkCancelQuestion);

    page.onButton(MACRO_DELETE);
    page.onButton(MACRO_DELETE);
    EXPECT_TRUE(macros().lines.empty());
    EXPECT_EQ(state.macroSet.userMacroCount(), 0);
    EXPECT_EQ(nameBox().text(), "");
    EXPECT_EQ(repeatBox().text(), "1");
    EXPECT_FALSE(repeatBox().enabled);
}

TEST_F(MacroPageFixture, DeleteKeepsTheMacroOnCancelWhileRecordingOrWithoutSelection) {
    addMacros({"a", "b"});
    struct Case {
        const char* what;
        MessageBoxResult answer;
        bool recording;
        bool selected;
    };
    // Each case breaks one condition only. The last two queue Ok, so it is not the answer that
    // saves the macro, and Cancel goes first, so an answer they leave unused can't reach it.
    for (const Case& c : {Case{"cancel", MessageBoxResult::Cancel, false, true},
                          Case{"recording", MessageBoxResult::Ok, true, true},
                          Case{"no selection", MessageBoxResult::Ok, false, false}}) {
        state.recording = c.recording;
        macros().selectLine(c.selected ? 1 : 99);
        dialogs.queueAnswer(c.answer);
        page.onButton(MACRO_DELETE);
        EXPECT_EQ(state.macroSet.userMacroCount(), 2) << c.what;
        EXPECT_EQ(macros().lines.size(), 2u) << c.what;
    }
}

TEST_F(MacroPageFixture, RecordButtonNeedsAMacroAndToggles) {
    page.onButton(MACRO_RECORD);
    EXPECT_EQ(messages(), (Lines{"Select item first"}));
    EXPECT_FALSE(state.recording);

    addMacros({"a"});
    page.onButton(MACRO_RECORD);
    EXPECT_TRUE(state.recording);
    EXPECT_GT(events().focused, 0);
    page.onButton(MACRO_RECORD);
    EXPECT_FALSE(state.recording);
}

TEST_F(MacroPageFixture, ApplyClampsTheRepeatCountAndSavesBothFiles) {
    addMacros({"a"});
    setEvents(0, test::recordWith(1, 5, {{KEY_A, ActionDown, 10}}));
    struct Case {
        const char* typed;
        std::uint16_t stored;
        const char* shown;
    };
    // 0 and -3 rise to 1. Numbers over 65535 stop there, even 1000000000005, which doesn't fit 32
    // bits, and the row of nines, which doesn't fit 64. Blanks in front are skipped and reading
    // stops at the x, so that text gives 12. It is in range, so the box keeps it as typed; a
    // clamped number replaces the text.
    for (const Case& c :
         {Case{"0", 1, "1"}, Case{"99999", 65535, "65535"}, Case{"1000000000005", 65535, "65535"},
          Case{"99999999999999999999999", 65535, "65535"}, Case{"  12x", 12, "  12x"},
          Case{"-3", 1, "1"}}) {
        repeatBox().setText(c.typed);
        page.onEnter(ChildControl::RepeatBox);
        EXPECT_EQ(macro(0).repeatCount.get(), c.stored) << c.typed;
        EXPECT_EQ(repeatBox().text(), c.shown) << c.typed;
    }

    // The last case, -3, left a 1 in both files. The macro goes to the macro file's own section
    // and to Config1 of the configuration file, since configuration 1 is current.
    MacroSet fromLanguageFile, fromConfig;
    readMacroFile(files, nullptr, state.paths.macroFileEn(), MacroFileSection, fromLanguageFile);
    readMacroFile(files, nullptr, state.paths.configPath, "Config1", fromConfig);
    for (const MacroSet* read : {&fromLanguageFile, &fromConfig}) {
        ASSERT_EQ(read->userMacroCount(), 1);
        EXPECT_EQ(read->snapshot(0).repeatCount.get(), 1);
        EXPECT_EQ(macroName(read->snapshot(0)), "a");
    }
}

TEST_F(MacroPageFixture, ModeTogglesSwitchBetweenRepeatAndHold) {
    addMacros({"a"});
    setEvents(0, test::recordWith(MacroModeHold, 7, {{KEY_A, ActionDown, 10}}));
    // Switching from hold to repeat brings the stored count of 7 into the box; in the other two
    // modes the box shows 1 and is disabled.
    page.onButton(MACRO_REPEAT_TOGGLE);
    EXPECT_EQ(macro(0).mode, MacroModeRepeatCount);
    EXPECT_EQ(repeatBox().text(), "7");
    EXPECT_TRUE(repeatBox().enabled);

    page.onButton(MACRO_HOLD_TOGGLE);
    EXPECT_EQ(macro(0).mode, MacroModeHold);
    EXPECT_EQ(repeatBox().text(), "1");
    EXPECT_FALSE(repeatBox().enabled);

    // Pressing the toggle of the active mode returns to MacroModeOnce.
    page.onButton(MACRO_HOLD_TOGGLE);
    EXPECT_EQ(macro(0).mode, MacroModeOnce);
    page.onButton(MACRO_REPEAT_TOGGLE);
    page.onButton(MACRO_REPEAT_TOGGLE);
    EXPECT_EQ(macro(0).mode, MacroModeOnce);
    EXPECT_EQ(repeatBox().text(), "1");
    EXPECT_FALSE(repeatBox().enabled);
}

// The repeat box always shows the macro on show: a macro without events, new or selected, does not
// inherit the count and the enabled box of the one shown before, which the next apply would store.
TEST_F(MacroPageFixture, AMacroWithoutEventsShowsItsOwnRepeatBox) {
    addMacros({"a", "b"});
    setEvents(0, test::recordWith(MacroModeRepeatCount, 7, {{KEY_A, ActionDown, 10}}));
    setEvents(1, test::recordWith(MacroModeRepeatCount, 3, {}));
    const auto showRepeating = [&] {
        macros().selectLine(0);
        page.onSelectionChange(ChildControl::MacroList);
        ASSERT_EQ(repeatBox().text(), "7");
        ASSERT_TRUE(repeatBox().enabled);
    };

    showRepeating();
    macros().selectLine(1);
    page.onSelectionChange(ChildControl::MacroList);
    EXPECT_EQ(repeatBox().text(), "3");
    EXPECT_TRUE(repeatBox().enabled);

    showRepeating();
    nameBox().setText("new");
    page.onButton(MACRO_ADD);
    EXPECT_EQ(repeatBox().text(), "1");
    EXPECT_FALSE(repeatBox().enabled);
    page.onButton(MACRO_APPLY);
    EXPECT_EQ(macro(2).repeatCount.get(), 1);
}

// SAVE onto one of the program's own macro files, under any name of it, asks first; Cancel
// leaves the file as it was.
TEST_F(MacroPageFixture, SavingOverTheProgramsOwnMacroFileAsksFirst) {
    for (const std::string& own : {state.paths.macroFileEn(), std::string("/app/./Macro_CN.dat"),
                                   state.paths.constMacroFile()}) {
        const std::size_t shown = dialogs.messages().size();
        dialogs.queueFile(own);
        dialogs.queueAnswer(MessageBoxResult::Cancel);
        page.onButton(MACRO_SAVE);
        ASSERT_EQ(dialogs.messages().size(), shown + 1) << own;
        EXPECT_EQ(dialogs.messages().back().style, MessageBoxStyle::OkCancelQuestion);
        EXPECT_EQ(dialogs.messages().back().text,
                  own + "\n" + std::string(MACRO_FILE_IS_OWN.english));
        EXPECT_FALSE(files.fileExists(own)) << own;

        dialogs.queueFile(own);
        dialogs.queueAnswer(MessageBoxResult::Ok);
        page.onButton(MACRO_SAVE);
        EXPECT_TRUE(files.fileExists(own)) << own;
    }
    const std::size_t shown = dialogs.messages().size();
    dialogs.queueFile("/app/mine.dat");
    page.onButton(MACRO_SAVE);
    EXPECT_EQ(dialogs.messages().size(), shown) << "a file of the user's own";
    EXPECT_TRUE(files.fileExists("/app/mine.dat"));
}

TEST_F(MacroPageFixture, LoadAndSaveGoThroughTheFileDialogs) {
    MacroSet three;
    for (const char* name : {"x", "y", "z"})
        three.addMacro(name);
    writeMacroFile(files, "/elsewhere/three.dat", MacroFileSection, three);
    dialogs.queueFile("/elsewhere/three.dat");
    page.onButton(MACRO_LOAD);
    EXPECT_EQ(macros().lines, (Lines{"x", "y", "z"}));
    EXPECT_EQ(macros().selectedLine(), 2);
    EXPECT_EQ(nameBox().text(), "z");

    dialogs.queueFile("/elsewhere/copy.dat");
    page.onButton(MACRO_SAVE);
    page.onButton(MACRO_LOAD); // cancelled: nothing changes
    MacroSet copy;
    readMacroFile(files, nullptr, "/elsewhere/copy.dat", MacroFileSection, copy);
    EXPECT_EQ(copy.userMacroCount(), 3);
    EXPECT_EQ(macros().lines.size(), 3u);

    // The user's folder the first time, then the folder of the file chosen last, which the next
    // start reads from the user's files.
    const auto options = dialogs.fileDialogs();
    ASSERT_EQ(options.size(), 3u);
    for (const FileDialogOptions& o : options)
        EXPECT_EQ(o.filter, "All Files(*.dat)|*.dat||");
    EXPECT_EQ(options[0].initialFolder, "/app");
    EXPECT_EQ(options[1].initialFolder, "/elsewhere");
    EXPECT_EQ(options[2].initialFolder, "/elsewhere");
    EXPECT_EQ(dialogFolder(makePaths("/app"), files), "/elsewhere");
    EXPECT_EQ(options[0].defaultExtension, "");
    EXPECT_FALSE(options[0].confirmOverwrite);
    EXPECT_EQ(options[1].defaultExtension, "dat");
    EXPECT_TRUE(options[1].confirmOverwrite);
}

// A file that is there but is no macro file (its macros lost, or never one) is named, in the UI
// language, and the macros stay.
TEST_F(MacroPageFixture, LoadingAFileWithoutMacrosSaysSoAndKeepsTheMacros) {
    addMacros({"a", "b"});
    // The file exists but holds a section of another name, which sets it apart from a missing
    // file.
    files.writeValue("/elsewhere/notes.dat", "Other", "hello", "world");
    for (const auto& [language, said] :
         {std::pair{UiLanguage::English, "This file holds no macros; nothing was loaded."},
          std::pair{UiLanguage::Second,
                    "このファイルにはマクロがありません。何も読み込みませんでした。"}}) {
        state.uiLanguage = language;
        dialogs.queueFile("/elsewhere/notes.dat");
        page.onButton(MACRO_LOAD);
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back(), std::string("/elsewhere/notes.dat\n") + said);
        EXPECT_EQ(macros().lines, (Lines{"a", "b"}));
        EXPECT_EQ(state.macroSet.userMacroCount(), 2);
    }
}

// Buttons name macros by their slot; a delete moves the later macros down a slot.
TEST_F(MacroPageFixture, DeletingAMacroKeepsEveryButtonOnTheMacroItPlayed) {
    constexpr int FIRST = firstUserMacroFunction;
    struct Case {
        int config;
        std::int32_t deletedMacrosButton; // what slot 3 gets, which played the deleted macro
    };
    // Configuration 1 resets to the built-in defaults; configuration 2 to its template.
    files.writeValue(state.paths.configPath, "CfgReset2", "K3", "11");
    for (const Case& c : {Case{1, 5}, Case{2, 11}}) {
        // Empties the set, so a to d take macro slots 0 to 3 again in the second pass.
        state.macroSet.load({});
        addMacros({"a", "b", "c", "d"});
        state.currentConfig = c.config;
        // Buttons 1, 3, 4 and 5 play d, b, c and a; the numbers 1, 3 and 31 are no macros and must
        // stay. Deleting b moves c from macro slot 2 to 1 and d from 3 to 2, so FIRST + 3 becomes
        // FIRST + 2, FIRST + 2 becomes FIRST + 1, and FIRST stays. The button that played b gets
        // its configuration's reset value.
        const std::array<std::int32_t, kButtonSlots> before{1, FIRST + 3, 3, FIRST + 1,
                                                            FIRST + 2, FIRST, 31};
        for (int slot = 0; slot < kButtonSlots; ++slot)
            state.profile.buttonFunction[slot] = before[slot];
        macros().selectLine(1);
        page.onButton(MACRO_DELETE);
        ASSERT_EQ(macros().lines, (Lines{"a", "c", "d"}));
        std::array<std::int32_t, kButtonSlots> after{};
        for (int slot = 0; slot < kButtonSlots; ++slot)
            after[slot] = state.profile.buttonFunction[slot];
        EXPECT_EQ(after, (std::array<std::int32_t, kButtonSlots>{
                             1, FIRST + 2, 3, c.deletedMacrosButton, FIRST + 1, FIRST, 31}))
            << "configuration " << c.config;
        EXPECT_EQ(macroName(*macroOfFunction(state, after[1])), "d");
    }
}

TEST_F(MacroPageFixture, WithoutItsControlsThePageChangesNothing) {
    state.macroSet.addMacro("a");
    for (ChildControl c : {ChildControl::RepeatBox, ChildControl::NameBox, ChildControl::MacroList,
                           ChildControl::EventList})
        window.destroyChild(c);
    // These calls work with controls that are gone, and have to return without a message or a
    // change to the set.
    page.refreshMacroList();
    page.commitRepeatBox();
    page.onButton(MACRO_ADD);
    page.onButton(MACRO_DELETE);
    EXPECT_EQ(state.macroSet.userMacroCount(), 1);
    EXPECT_EQ(macro(0).repeatCount.get(), 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

// Events A down, A up: lines "[↓]A", "    20ms", "[↑]A".
class EventMenu : public MacroPageFixture {
protected:
    void SetUp() override {
        MacroPageFixture::SetUp();
        addMacros({"a"});
        setEvents(0, test::recordWith(0, 1, {{KEY_A, ActionDown, 20}, {KEY_A, ActionUp, 40}}));
        page.selectMacro();
    }

    // Decodes one snapshot, and only up to eventCount: entries behind the count may keep old data
    // and are no events.
    std::vector<MacroEvent> eventsOf(int slot) {
        const MacroRecord r = macro(slot);
        std::vector<MacroEvent> out;
        for (std::size_t k = 0; k < r.eventCount; ++k)
            out.push_back(macroEvent(r, k));
        return out;
    }
};

TEST_F(EventMenu, InsertsMouseButtonsBeforeAndAfter) {
    rightClickLine(1, CMD_ADD_BACKWARD_FIRST); // left button down, after event 0
    EXPECT_EQ(eventsOf(0),
              (std::vector<MacroEvent>{
                  {KEY_A, ActionDown, 20}, {MouseLeft, ActionDown, 30}, {KEY_A, ActionUp, 40}}));
    EXPECT_EQ(events().lines, (Lines{"[↓]A", "    20ms", "[↓]L-KEY", "    30ms", "[↑]A"}));
    EXPECT_EQ(events().selectedLine(), 3);

    setEvents(0, test::recordWith(0, 1, {{KEY_A, ActionDown, 20}, {KEY_A, ActionUp, 40}}));
    page.selectMacro();
    rightClickLine(2, CMD_ADD_FORWARD_FIRST + 5); // middle button up, before event 1
    EXPECT_EQ(eventsOf(0),
              (std::vector<MacroEvent>{
                  {KEY_A, ActionDown, 20}, {MouseMiddle, ActionUp, 30}, {KEY_A, ActionUp, 40}}));
    ASSERT_EQ(menus.shown().size(), 2u);
    EXPECT_EQ(menus.shown()[0].commands.size(), 4u) << "the menu shows the resource's popup";
}

TEST_F(EventMenu, OpensOnlyOverLinesOrOnAnEmptyList) {
    // The lines are 0 to 2, so this lands in the empty space below them.
    rightClick(3);
    EXPECT_TRUE(menus.shown().empty());
    EXPECT_EQ(eventsOf(0).size(), 2u);

    state.recording = true;
    rightClick(0);
    EXPECT_TRUE(menus.shown().empty());
    // The commands are also sent without the menu, since a closed menu alone doesn't show that
    // they check the recording state.
    page.onEventCommand(CMD_DELETE_EVENT);
    page.onEventCommand(CMD_ADD_FORWARD_FIRST);
    EXPECT_EQ(eventsOf(0).size(), 2u) << "nothing acts while recording";
    state.recording = false;

    for (int command : {CMD_ADD_FORWARD_FIRST + 2, CMD_ADD_BACKWARD_FIRST + 3}) {
        setEvents(0, test::recordWith(0, 1, {}));
        page.selectMacro();
        rightClickLine(4, command);
        ASSERT_EQ(eventsOf(0).size(), 1u) << command;
        EXPECT_EQ(eventsOf(0)[0].code, MouseRight) << command;
    }
    EXPECT_EQ(menus.shown().size(), 2u);
}

TEST_F(EventMenu, DeleteOnADelayLineDeletesTheEventAbove) {
    rightClickLine(1, CMD_DELETE_EVENT);
    EXPECT_EQ(eventsOf(0), (std::vector<MacroEvent>{{KEY_A, ActionUp, 40}}));
    EXPECT_EQ(state.macroEditor.eventListLine, 0);
    EXPECT_EQ(events().selectedLine(), 0);
}

TEST_F(EventMenu, OverflowAt254Events) {
    MacroRecord full;
    // insertEvent stops at 254 events, one short of the 255 entries, so this fills the record as
    // far as it will go.
    for (int k = 0; k < 254; ++k)
        insertEvent(full, 0, KEY_A, ActionDown);
    setEvents(0, full);
    page.selectMacro();
    rightClickLine(0, CMD_ADD_FORWARD_FIRST);
    EXPECT_EQ(messages(), (Lines{"Overflow!!!"}));
    EXPECT_EQ(macro(0).eventCount, 254);
}

TEST_F(EventMenu, WithoutASelectedMacroCommandsDoNothing) {
    // With no macro line selected, contextMacro becomes -1 and the command has no record to
    // change.
    macros().selectLine(99);
    rightClickLine(0, CMD_DELETE_EVENT);
    EXPECT_EQ(state.macroEditor.contextMacro, -1);
    EXPECT_EQ(eventsOf(0).size(), 2u);
}

TEST_F(EventMenu, ModifyDelayEditsOnlyDelayLines) {
    rightClickLine(0, CMD_MODIFY_DELAY);
    EXPECT_FALSE(events().editorOpen());

    struct Case {
        const char* typed;
        std::uint16_t stored;
    };
    // Blanks in front and a trailing unit are ignored, and text without digits or below zero gives
    // 0. Big numbers stop at 65535: setDelayAfter by itself keeps the low 16 bits and would turn
    // 70000 into 4464, so the limit has to be applied before it.
    for (const Case& c : {Case{"120", 120}, Case{"120ms", 120}, Case{"  120ms", 120}, Case{"ms", 0},
                          Case{"-5", 0}, Case{"70000", 65535}, Case{"1000000000000", 65535},
                          Case{"1000000000005ms", 65535}}) {
        rightClickLine(1, CMD_MODIFY_DELAY);
        ASSERT_TRUE(events().editorOpen()) << c.typed;
        events().editor = c.typed;
        page.onEditorKeyUp(ChildControl::EventList, VK_RETURN);
        EXPECT_FALSE(events().editorOpen());
        EXPECT_EQ(macro(0).delays[0].get(), c.stored) << c.typed;
        EXPECT_EQ(events().lines.at(1), "    " + std::to_string(c.stored) + "ms") << c.typed;
    }
}

// The editor stands for a line of the list as it was: when the list shows other macros, or another
// macro, it closes, and neither Enter nor a loss of focus then stores its text anywhere.
TEST_F(EventMenu, AnOpenDelayEditorClosesUnstoredWhenTheListChanges) {
    // Both macros get this same record, so a 70 in both slots proves the typed 999 was stored in
    // neither.
    const MacroRecord other = test::recordWith(0, 1, {{KEY_A, ActionDown, 70}, {KEY_A, ActionUp, 80}});
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    const std::vector<Case> cases{
        {"other macros", [&] {
             state.macroSet.load(std::vector{other, other});
             page.refreshMacroList();
         }},
        {"another macro", [&] {
             macros().selectLine(0);
             page.onSelectionChange(ChildControl::MacroList);
         }},
    };
    for (const Case& c : cases) {
        state.macroSet.load(std::vector{other, other});
        state.macroSet.setSelectedMacro(1);
        page.refreshMacroList();
        rightClickLine(1, CMD_MODIFY_DELAY);
        ASSERT_TRUE(events().editorOpen()) << c.change;
        events().editor = "999";
        c.make();
        EXPECT_FALSE(events().editorOpen()) << c.change;
        page.onEditorKeyUp(ChildControl::EventList, VK_RETURN);
        page.onEditorFocusLost(ChildControl::EventList);
        for (int slot : {0, 1})
            EXPECT_EQ(macro(slot).delays[0].get(), 70) << c.change << ", macro " << slot;
        EXPECT_EQ(events().lines.at(1), "    70ms") << c.change;
    }
}

TEST_F(EventMenu, StartLineIsTheSelectedMacrosLastEvent) {
    page.initEventListLine();
    EXPECT_EQ(state.macroEditor.eventListLine, 2);
    setEvents(0, test::recordWith(0, 1, {}));
    page.initEventListLine();
    EXPECT_EQ(state.macroEditor.eventListLine, 0);
}

TEST_F(EventMenu, MenuFollowsTheLanguage) {
    EXPECT_EQ(page.eventMenu().records().size(), 23u);
    EXPECT_EQ(page.eventMenu().records().at(1).text, "Add Forward");
    page.loadMenu(UiLanguage::Second, SECOND_LANGUAGE_FONT);
    EXPECT_EQ(page.eventMenu().records().size(), 23u);
    EXPECT_EQ(page.eventMenu().records().at(1).text, "項目前に差し込む       ");
    EXPECT_EQ(page.eventMenu().records().at(3).text, "下へ   ");
}

} // namespace
} // namespace orbo
