/*
 * Connects the macro page's controls with the macro set, the event recorder and the delay editor.
 * The controls are looked up in the window at each use and may be missing, so the refresh methods
 * first check that they exist. A refresh runs downwards: the macro list is rebuilt and a line
 * selected, that selection fills the name box, and the chosen macro's events are then listed.
 * Window events are passed on by control, and those of other controls are ignored.
 */
#include "macros/MacroPage.h"

#include "app/AppState.h"
#include "macros/EventList.h"
#include "macros/MacroName.h"
#include "macros/MacroPageTexts.h"
#include "platform/Dialogs.h"
#include "platform/WindowHost.h"

#include <algorithm>

namespace orbo {

// The delay editor and the recorder get functions that look the controls up, not pointers to them,
// so they can be built before the controls exist.
MacroPage::MacroPage(AppState& state, const Platform& platform)
    : state_(state), platform_(platform), eventList_([this] { return eventListBox(); }, *this),
      recorder_({state.macroSet, state.eventListCounters, state.recording, clock_,
                 platform.keyboard.get(),
                 [this] {
                     return RecorderControls{eventListBox(), repeatBox(), [this] { repaint(); }};
                 },
                 [this] { say(MACRO_CAPTURE_REFUSED); }}) {}

ListBox* MacroPage::macroList() const {
    return platform_.window->listBox(ChildControl::MacroList);
}

ListBox* MacroPage::eventListBox() const {
    return platform_.window->listBox(ChildControl::EventList);
}

EditBox* MacroPage::nameBox() const {
    return platform_.window->editBox(ChildControl::NameBox);
}

EditBox* MacroPage::repeatBox() const {
    return platform_.window->editBox(ChildControl::RepeatBox);
}

// True only with all four controls present, since callers use them without further checks.
bool MacroPage::shown() const {
    return macroList() && eventListBox() && nameBox() && repeatBox();
}

void MacroPage::initEventListLine() {
    // With three events the result is 4, the line of the last event; an empty macro gives 0
    // instead of -2.
    const MacroRecord record = state_.macroSet.snapshot(state_.macroSet.selectedMacro());
    state_.macroEditor.eventListLine = record.eventCount > 0 ? 2 * record.eventCount - 2 : 0;
}

void MacroPage::setFont(const FontSpec& font) {
    if (!shown())
        return;
    macroList()->setFont(font);
    eventListBox()->setFont(font);
    nameBox()->setFont(font);
    repeatBox()->setFont(font);
}

void MacroPage::refreshEventList(int slot) {
    // An open delay editor stands for a line of the list as it was; its text must not land on
    // the line, or the event, that takes that place now.
    eventList_.discardEdit();
    // The slot is checked here because it is used as the index of the snapshot below.
    if (!shown() || slot < 0 || slot >= static_cast<int>(MacroSet::capacity))
        return;
    EventListView view{*eventListBox(), *repeatBox(), state_.eventListCounters,
                       [this] { repaint(); }};
    // A line before the first selects nothing.
    const int line = state_.macroEditor.eventListLine;
    const EventListSelection selection{state_.recording,
                                       line < 0 ? SIZE_MAX : static_cast<std::size_t>(line)};
    orbo::refreshEventList(view, state_.macroSet.snapshot(slot), selection);
}

void MacroPage::refreshMacroList() {
    if (!shown())
        return;
    // Has to come before the lines are cleared: the open editor belongs to a line that is about to
    // go.
    eventList_.discardEdit();
    ListBox& list = *macroList();
    clearLines(list);
    const int count = state_.macroSet.userMacroCount();
    // With no macro there is no line to select, so selectMacro would return early and leave the
    // last macro's name and events on show.
    if (count == 0) {
        nameBox()->setText("");
        clearLines(*eventListBox());
        return;
    }
    for (int i = 0; i < count; ++i)
        list.addLine(macroName(state_.macroSet.snapshot(i)));
    // Brings the selection back into the list, for example 5 to 2 when three macros remain, or -1
    // to 0.
    const int selected = std::clamp(state_.macroSet.selectedMacro(), 0, count - 1);
    state_.macroSet.setSelectedMacro(selected);
    // Must precede selectMacro, which takes the macro from the list's selection and not from the
    // macro set.
    list.selectLine(static_cast<std::size_t>(selected));
    selectMacro();
}

// Serves both a click in the list and the end of a rebuild. The name is taken from the list line,
// so the list must already be filled.
void MacroPage::selectMacro() {
    if (!shown())
        return;
    // The user can take the selection away; the page then keeps showing the macro it showed.
    const int selected = macroList()->selectedLine();
    if (selected < 0)
        return;
    state_.macroSet.setSelectedMacro(selected);
    nameBox()->setText(macroList()->lineText(static_cast<std::size_t>(selected)));
    refreshEventList(selected);
}

// The subject, when given, stands on a line of its own above the text.
MessageBoxResult MacroPage::say(const TextPair& text, MessageBoxStyle style,
                                std::string_view about) {
    const std::string_view said = text.in(state_.uiLanguage.load());
    return platform_.dialogs->messageBox(
        about.empty() ? std::string(said) : std::string(about) + "\n" + std::string(said), style);
}

void MacroPage::repaint() {
    platform_.window->invalidate();
}

void MacroPage::onSelectionChange(ChildControl control) {
    if (control != ChildControl::MacroList)
        return;
    selectMacro();
    // The mode buttons follow the selected macro.
    repaint();
}

// Enter in a box acts as its button: adding for the name, applying for the repeat count.
void MacroPage::onEnter(ChildControl control) {
    if (control == ChildControl::NameBox)
        onButton(MACRO_ADD);
    else if (control == ChildControl::RepeatBox)
        onButton(MACRO_APPLY);
}

// The menu stays closed while recording, when the recorder itself adds lines to this list, and on
// pages other than the advanced one.
void MacroPage::onRightUp(ChildControl control, Point screenPoint) {
    if (control == ChildControl::EventList && !state_.recording &&
        state_.pages.currentPage == SkinPage::Advanced)
        openEventMenu(screenPoint);
}

void MacroPage::onListScroll(ChildControl control) {
    if (control == ChildControl::EventList)
        eventList_.onScroll();
}

void MacroPage::onListResize(ChildControl control) {
    if (control == ChildControl::EventList)
        eventList_.onSize();
}

void MacroPage::onEditorKeyUp(ChildControl control, int virtualKey) {
    if (control == ChildControl::EventList)
        eventList_.editor().onKeyUp(virtualKey);
}

void MacroPage::onEditorFocusLost(ChildControl control) {
    if (control == ChildControl::EventList)
        eventList_.editor().onKillFocus();
}

// Ends an edit the same way as losing the focus does, for callers that cannot wait for the focus
// to move.
void MacroPage::endDelayEdit() {
    eventList_.editor().onKillFocus();
}

} // namespace orbo
