#pragma once
// Where the event editor stands: the event list's line it works on, and the macro and event its
// menu's commands act on, taken when the menu closed.

namespace orbo {

struct MacroEditorState {
    int eventListLine = 0; // the event list selects it after every rebuild
    int contextLineCount = 0;
    int contextMacro = -1; // -1: no macro was selected, and the commands do nothing
    int contextEventIndex = 0;
};

} // namespace orbo
