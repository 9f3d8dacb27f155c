// The event list's menu: mouse-button events inserted before or after an event, a delay changed
// in place, an event deleted.

#include "app/AppState.h"
#include "config/Utf16.h"
#include "macros/MacroPage.h"
#include "macros/MacroPageTexts.h"
#include "macros/MacroValue.h"
#include "platform/PopupMenus.h"

#include <algorithm>

namespace orbo {
namespace {

constexpr int LAST_USER_MACRO = 11;
constexpr int BEGIN_EDIT_CHAR = 1;
constexpr int MENU_ITEMS = 0; // the resource's top-level entry, whose items the menu shows

// Each insert group runs left, right, middle button, each Down then Up.
constexpr std::uint8_t INSERT_CODES[] = {MouseLeft, MouseRight, MouseMiddle};

} // namespace

// Text without "ms" is used whole, because find then gives npos. "70000ms" gives 65535, and a
// negative number gives 0.
long long delayFromEditorText(std::string_view text) {
    const std::string_view number = text.substr(0, text.find("ms"));
    // The delay field holds 16 bits: a larger number stores the largest delay, not its low bits.
    return std::clamp<long long>(leadingNumber(utf8ToUtf16(number)), 0, 65535);
}

void MacroPage::loadMenu(UiLanguage language, const FontSpec& font) {
    eventMenu_.load(eventMenuResource(language), font);
}

// Selects the line under the pointer, shows the menu there, then notes the macro and event before
// running the chosen command. Insertion and deletion rebuild the list, so they work from these
// noted values and not from the list's selection.
void MacroPage::openEventMenu(Point p) {
    ListBox* events = eventListBox();
    ListBox* macros = macroList();
    if (events == nullptr || macros == nullptr)
        return;
    MacroEditorState& editor = state_.macroEditor;
    const Rect rect = events->clientRectOnScreen();
    const int h = events->lineHeight();
    const int line = h == 0 ? 0 : (events->topLine() * h - rect.y + p.y) / h;
    editor.eventListLine = line;
    events->selectLine(line < 0 ? SIZE_MAX : static_cast<std::size_t>(line));
    editor.contextLineCount = static_cast<int>(events->lineCount());

    int command = 0;
    // An empty list still opens the menu, or its first event could not be inserted here. Below the
    // last line of a filled list no menu opens and the command stays 0.
    if (rect.contains(p) && (line < editor.contextLineCount || editor.contextLineCount == 0))
        command = platform_.menus->track(eventMenu_, MENU_ITEMS, p);

    editor.contextMacro = std::min(macros->selectedLine(), LAST_USER_MACRO);
    // No selected line (-1) gives event 0, as the division cuts toward zero.
    editor.contextEventIndex = events->selectedLine() / 2;
    if (command != 0)
        onEventCommand(command);
}

// The first and second insert groups hold six commands each, and the distance from the group's
// first command becomes the offset insertEvent decodes.
void MacroPage::onEventCommand(int command) {
    if (state_.recording || state_.macroEditor.contextMacro < 0)
        return;
    if (command >= CMD_ADD_FORWARD_FIRST && command < CMD_ADD_FORWARD_FIRST + 6)
        insertEvent(false, command - CMD_ADD_FORWARD_FIRST);
    else if (command >= CMD_ADD_BACKWARD_FIRST && command < CMD_ADD_BACKWARD_FIRST + 6)
        insertEvent(true, command - CMD_ADD_BACKWARD_FIRST);
    else if (command == CMD_DELETE_EVENT)
        deleteEvent();
    else if (command == CMD_MODIFY_DELAY)
        modifyDelay();
}

void MacroPage::insertEvent(bool after, int offset) {
    MacroEditorState& editor = state_.macroEditor;
    // The offset must be 0 to 5: the half picks the button and the parity the action, so 3 gives
    // the right button's Up.
    const std::uint8_t code = INSERT_CODES[offset / 2];
    const std::uint8_t action = offset % 2 == 0 ? ActionDown : ActionUp;
    ListBox* events = eventListBox();
    const bool emptyList = events == nullptr || events->lineCount() == 0;
    // In an empty list the noted event is 0 although there is none, so inserting after it must use
    // position 0, not 1.
    const int position = !after      ? editor.contextEventIndex
                         : emptyList ? 0
                                     : editor.contextEventIndex + 1;
    const bool inserted = state_.macroSet.edit(
        static_cast<std::size_t>(editor.contextMacro), [&](MacroRecord& record) {
            return orbo::insertEvent(record, static_cast<std::size_t>(position), code, action);
        });
    if (inserted)
        editor.eventListLine += 2;
    else
        platform_.dialogs->messageBox(std::string(EVENT_OVERFLOW), MessageBoxStyle::Ok);
    if (after && emptyList)
        editor.eventListLine = 0;
    refreshEventList(editor.contextMacro);
}

void MacroPage::deleteEvent() {
    MacroEditorState& editor = state_.macroEditor;
    state_.macroSet.edit(static_cast<std::size_t>(editor.contextMacro), [&](MacroRecord& record) {
        orbo::deleteEvent(record, static_cast<std::size_t>(editor.contextEventIndex));
    });
    // Deleting an event shortens the list by two lines: 6 becomes 4, while 2, 1 and 0 become 0, so
    // the line does not turn negative.
    editor.eventListLine = editor.eventListLine > 2 ? editor.eventListLine - 2 : 0;
    refreshEventList(editor.contextMacro);
}

void MacroPage::modifyDelay() {
    const MacroEditorState& editor = state_.macroEditor;
    // Only a delay line, an odd one, opens the editor.
    if (editor.contextLineCount == 0 || editor.eventListLine <= 0 || editor.eventListLine % 2 == 0)
        return;
    eventList_.onChar(BEGIN_EDIT_CHAR);
}

void MacroPage::onDelayEdited() {
    const MacroEditorState& editor = state_.macroEditor;
    ListBox* events = eventListBox();
    if (events == nullptr || editor.contextMacro < 0 || editor.eventListLine < 0)
        return;
    const long long delay =
        delayFromEditorText(events->lineText(static_cast<std::size_t>(editor.eventListLine)));
    state_.macroSet.edit(static_cast<std::size_t>(editor.contextMacro), [&](MacroRecord& record) {
        setDelayAfter(record, static_cast<std::size_t>(editor.contextEventIndex), delay);
    });
    refreshEventList(editor.contextMacro);
}

} // namespace orbo
