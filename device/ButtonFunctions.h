#pragma once
// What a press of a mouse button asks of the host: the slot named by the input code, the
// ButtonFunction of that slot, and the macro that function plays.

#include "macros/MacroRecord.h"

#include <cstdint>
#include <optional>

namespace orbo {

struct AppState;

inline constexpr int firstConsumerFunction = 21; // .. 30: a consumer-control key
inline constexpr int lastConsumerFunction = 30;
inline constexpr int firstConstantMacroFunction = 31; // .. 38: constant macro 1..8
inline constexpr int lastConstantMacroFunction = 38;
inline constexpr int calculatorFunction = 39;     // "calc.exe"
inline constexpr int commandShellFunction = 40;   // "cmd.exe"
inline constexpr int firstUserMacroFunction = 41; // .. 52: user macro 1..12
inline constexpr int lastUserMacroFunction = 52;

// The slot whose button reports this input code (0xF0 + its hwButtonId); none for the other codes.
std::optional<int> buttonSlotOfCode(std::uint8_t code);

// The function a press of the slot's button plays: the running program profile's while one runs,
// else the window's profile's.
int playedFunction(const AppState& state, int slot);

// A whole copy of the macro a ButtonFunction plays (from the running program profile's macros
// while one runs), taken under its table's lock; none for a function that plays no macro.
std::optional<MacroRecord> macroOfFunction(const AppState& state, int function);

// The button's function is a user macro in Hold mode. Constant macros, and codes without a slot,
// never count as Hold.
bool isHoldMacroButton(const AppState& state, std::uint8_t code);

} // namespace orbo
