#pragma once
// The macro page's controls and buttons as they act on the macros: the macro list and the name
// box pick and name macros, the event list shows the selected one and edits it through its menu
// and its in-place delay editor, the repeat box and the eight buttons load, save, add, delete,
// record, apply and set the modes. The main window creates the controls' windows when the page
// shows and destroys them when it goes; this object lives for the whole run.

#include "base/UiLanguage.h"
#include "macros/MacroRecorder.h"
#include "macros/TimeOfDayClock.h"
#include "platform/Dialogs.h"
#include "platform/ListControls.h"
#include "platform/Platform.h"
#include "ui/controls/CEditableListBox.h"
#include "ui/menus/COrboMenu.h"
#include "ui/skin/AdvancedEntries.h"

#include <optional>
#include <string_view>

namespace orbo {

struct AppState;
struct EventListView;

class MacroPage : public ChildControlClient, public EditableListParent {
public:
    MacroPage(AppState& state, const Platform& platform);

    // The event menu of the UI language, loaded at start and again on a language change.
    void loadMenu(UiLanguage language, const FontSpec& font);
    // At start, once the macros are read: the event list starts on the selected macro's last
    // event.
    void initEventListLine();

    // Rebuilds the macro list and shows the selected macro. Does nothing while the page's
    // controls do not exist, so callers may call it whatever page shows.
    void refreshMacroList();
    void selectMacro();
    // The controls take the UI language's font.
    void setFont(const FontSpec& font);

    void onButton(int index);
    // Step one of every Apply while the page shows: the repeat box's count goes to the selected
    // macro.
    void commitRepeatBox();

    // Event menu: opened where the right button was released over the event list; a command.
    void openEventMenu(Point screenPoint);
    void onEventCommand(int command);

    // The recorder's part: it starts and stops capturing keys into the selected macro and keeps
    // AppState::recording.
    void startRecording();
    void stopRecording();
    // Before anything replaces the macros: a running recording ends as the stop button ends it,
    // in the macros it records into, and gives the keyboard back.
    void endRecording();
    // Before the page's controls go: an open delay editor ends as a loss of focus ends it, its
    // delay stored.
    void endDelayEdit();

    const COrboMenu& eventMenu() const { return eventMenu_; }

    void onSelectionChange(ChildControl control) override;
    void onEnter(ChildControl control) override;
    void onRightUp(ChildControl control, Point screenPoint) override;
    void onListScroll(ChildControl control) override;
    void onListResize(ChildControl control) override;
    void onEditorKeyUp(ChildControl control, int virtualKey) override;
    void onEditorFocusLost(ChildControl control) override;
    void onDelayEdited() override;

private:
    ListBox* macroList() const;
    ListBox* eventListBox() const;
    EditBox* nameBox() const;
    EditBox* repeatBox() const;
    bool shown() const;
    void refreshEventList(int slot);
    // `about`, when given, names what the message is about on a line before it.
    MessageBoxResult say(const TextPair& text, MessageBoxStyle style = MessageBoxStyle::Ok,
                         std::string_view about = {});
    void repaint();

    void load();
    void save();
    void add();
    void deleteSelected();
    void recordOrStop();
    void apply();
    void toggleRepeat();
    void toggleHold();

    void insertEvent(bool after, int offset);
    void deleteEvent();
    void modifyDelay();

    AppState& state_;
    Platform platform_;
    COrboMenu eventMenu_;
    CEditableListBox eventList_;
    SystemTimeOfDayClock clock_;
    MacroRecorder recorder_;
};

// The delay the editor's text stands for: the number before the first "ms", 0 for none or a
// negative one, at most 65535.
long long delayFromEditorText(std::string_view text);

} // namespace orbo
