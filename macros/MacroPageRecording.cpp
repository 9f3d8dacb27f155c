// The record button's partner: the recorder captures the keys into the macro selected in the list.

#include "app/AppState.h"
#include "macros/MacroPage.h"

namespace orbo {

void MacroPage::startRecording() {
    eventList_.discardEdit();
    const int selected = macroList()->selectedLine();
    const int slot = selected < 0 ? 0 : selected;
    recorder_.startRecording(slot, macroList()->lineText(static_cast<std::size_t>(slot)));
}

void MacroPage::stopRecording() {
    recorder_.stopRecording();
}

void MacroPage::endRecording() {
    recorder_.stopIfRecording();
}

} // namespace orbo
