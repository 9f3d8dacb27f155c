// The record button's partner. The recorder captures the keys into the selected macro; until it
// does, the page only shows whether a recording runs.

#include "app/AppState.h"
#include "macros/MacroPage.h"

namespace orbo {

void MacroPage::startRecording() {
    state_.recording = true;
}

void MacroPage::stopRecording() {
    state_.recording = false;
}

} // namespace orbo
