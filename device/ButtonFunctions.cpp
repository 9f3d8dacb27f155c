/*
 * Resolves an input code to a slot, the slot to a function number and the number to a macro copy.
 * A nonzero programProfile.config switches both the function and the user macro table to the
 * program profile, so the two lookups must keep testing it alike.
 */
#include "device/ButtonFunctions.h"

#include "app/AppState.h"
#include "device/InputEvent.h"

namespace orbo {

std::optional<int> buttonSlotOfCode(std::uint8_t code) {
    for (int slot = 0; slot < kButtonSlots; ++slot) {
        if (code == INPUT_BUTTON_CODE_BASE + hwButtonId[slot])
            return slot;
    }
    return std::nullopt;
}

int playedFunction(const AppState& state, int slot) {
    return state.programProfile.config != 0 ? state.programProfile.buttonFunction[slot].load()
                                            : state.profile.buttonFunction[slot].load();
}

std::optional<MacroRecord> macroOfFunction(const AppState& state, int function) {
    if (function >= firstUserMacroFunction && function <= lastUserMacroFunction)
        return (state.programProfile.config != 0 ? state.programProfile.macroSet : state.macroSet)
            .snapshot(function - firstUserMacroFunction);
    // Constant macros come from the same table whichever profile is in force; function 33 is index
    // 2.
    if (function >= firstConstantMacroFunction && function <= lastConstantMacroFunction)
        return state.constantMacros.snapshot(function - firstConstantMacroFunction);
    return std::nullopt;
}

bool isHoldMacroButton(const AppState& state, std::uint8_t code) {
    const auto slot = buttonSlotOfCode(code);
    if (!slot)
        return false;
    const int function = playedFunction(state, *slot);
    if (function < firstUserMacroFunction || function > lastUserMacroFunction)
        return false;
    // The range test above guarantees a macro here; for a function without one the dereference
    // would be undefined.
    return (macroOfFunction(state, function)->mode & MacroModeHold) != 0;
}

} // namespace orbo
