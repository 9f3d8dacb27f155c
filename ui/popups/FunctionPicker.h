#pragma once
// The main window's side of the function pickers: opening the picker under a pressed function
// box (with the warning first when that box holds the only primary click) and closing it, at
// once from the main window's own events, or at the next turn of the event loop when a picker
// asks from inside its own.

#include "platform/Platform.h"
#include "ui/popups/CMenuDlg.h"

#include <memory>

namespace orbo {

struct AppState;

class FunctionPicker {
public:
    FunctionPicker(AppState& state, const Platform& platform, const Skin& skin);
    ~FunctionPicker();

    // The press on function box 20 + slot of the main page; from the keyboard, the picker opens
    // with the row of the slot's function hot.
    enum class OpenedBy { Pointer, Keyboard };
    void openFunctionPicker(int slot, OpenedBy by = OpenedBy::Pointer);
    // A key while the picker is open goes to it.
    void onKey(Key key);
    // Every press on the main page comes here first; also hiding or minimising the main window.
    void closeFunctionPicker();

    // The slot whose picker is open, or -1.
    int openSlot() const;

    // A drag that began with a press on the main window: over an open picker, the pointer's
    // moves and its release belong to that picker (screen coordinates). True when one took it.
    bool takeGrabbedMove(Point screenPoint);
    bool takeGrabbedRelease(Point screenPoint);

private:
    PickerEnvironment environment();
    void closeSoon();

    AppState& state_;
    const Platform& platform_;
    const Skin& skin_;
    std::unique_ptr<CMenuDlg> picker_;
};

} // namespace orbo
