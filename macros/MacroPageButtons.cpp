// The eight buttons of the macro page.

#include "app/AppState.h"
#include "app/DialogFolder.h"
#include "config/ConfigFile.h"
#include "config/MacroFilePair.h"
#include "config/ProfileEditing.h"
#include "config/Utf16.h"
#include "macros/MacroFile.h"
#include "macros/MacroName.h"
#include "macros/MacroPage.h"
#include "macros/MacroPageTexts.h"
#include "macros/MacroValue.h"
#include "platform/Dialogs.h"

namespace orbo {
namespace {

FileDialogOptions macroFileDialog(const AppState& state, ProfileFiles& files, bool saving) {
    return {std::string(MACRO_FILE_FILTER), saving ? std::string(MACRO_FILE_EXTENSION) : "",
            dialogFolder(state.paths, files), saving};
}

// The selected macro after `toggle`.
MacroRecord toggleSelected(MacroSet& macros, void (*toggle)(MacroRecord&)) {
    // The lambda returns the record by value, so the copy is made while the table's lock is held
    // and shows the state this toggle left.
    return macros.edit(static_cast<std::size_t>(macros.selectedMacro()), [toggle](MacroRecord& r) {
        toggle(r);
        return r;
    });
}

} // namespace

// A known button repaints the page even when its handler gave up early, for instance after a
// cancelled dialog; an unknown index returns without a repaint.
void MacroPage::onButton(int index) {
    switch (index) {
    case MACRO_LOAD:
        load();
        break;
    case MACRO_SAVE:
        save();
        break;
    case MACRO_ADD:
        add();
        break;
    case MACRO_DELETE:
        deleteSelected();
        break;
    case MACRO_RECORD:
        recordOrStop();
        break;
    case MACRO_APPLY:
        apply();
        break;
    case MACRO_REPEAT_TOGGLE:
        toggleRepeat();
        break;
    case MACRO_HOLD_TOGGLE:
        toggleHold();
        break;
    default:
        return;
    }
    repaint();
}

void MacroPage::load() {
    // Before the dialog: with the keyboard captured for the recording, nobody could type in it.
    endRecording();
    const auto path = platform_.dialogs->openFile(macroFileDialog(state_, *platform_.files, false));
    if (!path)
        return;
    rememberDialogFolder(state_.paths, *platform_.files, *path);
    // A file that is there but holds no macros (not a macro file at all) must not empty the list;
    // a file that vanished since the dialog is told by the reading.
    if (platform_.files->fileExists(*path) &&
        !holdsMacroTable(*platform_.files, *path, MacroFileSection)) {
        say(MACRO_FILE_WITHOUT_MACROS, MessageBoxStyle::Ok, *path);
        return;
    }
    readMacroFile(*platform_.files, platform_.dialogs.get(), *path, MacroFileSection,
                  state_.macroSet, state_.uiLanguage.load());
    refreshMacroList();
}

void MacroPage::save() {
    const auto path = platform_.dialogs->saveFile(macroFileDialog(state_, *platform_.files, true));
    if (!path)
        return;
    rememberDialogFolder(state_.paths, *platform_.files, *path);
    // The dialog's own question asks only whether a file may be replaced, not whose it is.
    if (isOwnMacroFile(state_.paths, *path) &&
        say(MACRO_FILE_IS_OWN, MessageBoxStyle::OkCancelQuestion, *path) != MessageBoxResult::Ok)
        return;
    writeMacroFile(*platform_.files, *path, MacroFileSection, state_.macroSet);
}

void MacroPage::add() {
    if (!shown())
        return;
    const std::string name = nameBox()->text();
    macroList()->focus();
    const AddMacroResult result = state_.macroSet.addMacro(name);
    switch (result.outcome) {
    case AddMacroOutcome::SetFull:
        say(MACRO_SET_FULL);
        break;
    case AddMacroOutcome::NameEmpty:
        say(MACRO_NAME_EMPTY);
        break;
    case AddMacroOutcome::NameTaken:
        state_.macroSet.setSelectedMacro(result.index);
        say(MACRO_NAME_TAKEN);
        macroList()->selectLine(static_cast<std::size_t>(result.index));
        // The list then shows the macro that holds the name, with its events.
        selectMacro();
        break;
    case AddMacroOutcome::Added: {
        state_.macroSet.setSelectedMacro(result.index);
        refreshEventList(result.index);
        // The list shows the name as stored, cut to the record's room.
        macroList()->addLine(macroName(state_.macroSet.snapshot(result.index)));
        macroList()->selectLine(static_cast<std::size_t>(result.index));
        break;
    }
    }
}

void MacroPage::deleteSelected() {
    if (!shown())
        return;
    if (say(MACRO_CONFIRM_DELETE, MessageBoxStyle::OkCancelQuestion) != MessageBoxResult::Ok)
        return;
    // A running recording blocks the deletion: the recorder writes to a fixed slot number, so
    // shifting the records under it would put its events into another macro.
    ListBox& list = *macroList();
    const int i = list.selectedLine();
    // With no macro selected there is nothing to delete.
    if (list.lineCount() == 0 || state_.recording || i < 0)
        return;
    const int j = state_.macroSet.deleteMacro(i);
    // The later macros have just moved down one slot, and a macro's ButtonFunction is 41 plus its
    // slot: with i = 2, the macro that was 44 is now 43. The profile is therefore handed the
    // deleted index.
    followDeletedMacro(state_.profile, i,
                       resetProfile(state_, *platform_.files, state_.paths.configPath,
                                    state_.currentConfig));
    list.deleteLine(static_cast<std::size_t>(i));
    list.selectLine(static_cast<std::size_t>(j));
    state_.macroSet.setSelectedMacro(j);
    // j is 0 when the first of several macros went and also when the only one went; the line count
    // tells the two apart.
    if (list.lineCount() > 0) {
        nameBox()->setText(list.lineText(static_cast<std::size_t>(j)));
    } else {
        nameBox()->setText("");
        repeatBox()->setText("1");
        repeatBox()->setEnabled(false);
    }
    refreshEventList(j);
}

void MacroPage::recordOrStop() {
    if (!shown())
        return;
    eventListBox()->focus();
    if (macroList()->lineCount() == 0) {
        say(MACRO_SELECT_FIRST, MessageBoxStyle::OkCancelQuestion);
        return;
    }
    if (state_.recording)
        stopRecording();
    else
        startRecording();
}

void MacroPage::commitRepeatBox() {
    EditBox* box = repeatBox();
    if (box == nullptr)
        return;
    const long long n = leadingNumber(utf8ToUtf16(box->text()));
    const std::uint16_t stored =
        state_.macroSet.edit(static_cast<std::size_t>(state_.macroSet.selectedMacro()),
                             [n](MacroRecord& record) { return setRepeatCount(record, n); });
    // The box is rewritten only when the clamp changed the number: 0 becomes 1 and 70000 becomes
    // 65535, while 12 stays as typed.
    if (n != stored)
        box->setText(std::to_string(stored));
}

void MacroPage::apply() {
    // A count still being typed exists only in the box, so it has to reach the record before the
    // writes are put together.
    commitRepeatBox();
    writeMacroFilePair(state_, *platform_.files,
                       savedProfileWrites(state_, state_.currentConfig, WithMacros::Yes));
}

void MacroPage::toggleRepeat() {
    const MacroRecord record = toggleSelected(state_.macroSet, toggleRepeatMode);
    EditBox* box = repeatBox();
    if (box == nullptr)
        return;
    // Leaving repeat mode shows "1" but keeps the record's own count, which this toggle does not
    // touch. Without a box the mode has still changed.
    const bool repeating = record.mode == MacroModeRepeatCount;
    box->setText(repeating ? std::to_string(record.repeatCount.get()) : "1");
    box->setEnabled(repeating);
}

void MacroPage::toggleHold() {
    const MacroRecord record = toggleSelected(state_.macroSet, toggleHoldMode);
    EditBox* box = repeatBox();
    // Turning hold on ends repeat mode, so the box must no longer offer a count. Turning it off
    // gives MacroModeOnce and leaves the box as it is.
    if (box == nullptr || record.mode != MacroModeHold)
        return;
    box->setText("1");
    box->setEnabled(false);
}

} // namespace orbo
