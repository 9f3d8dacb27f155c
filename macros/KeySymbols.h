#pragma once
// X11 key symbols as the virtual-key codes that recorded key messages carry. Left and right
// Shift, Control, Alt and Windows keys stay distinct; keypad keys keep their own codes; the
// punctuation keys of a US layout give the same code on both levels, so a key means its position
// whatever the Shift key did.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orbo {

struct KeySymbolRow {
    std::uint32_t keySymbol;
    std::uint8_t virtualKey;
};

std::span<const KeySymbolRow> keySymbolTable();

// Nothing for a symbol no key of the table stands for.
std::optional<std::uint8_t> virtualKeyFromKeySymbol(std::uint32_t keySymbol);

// The punctuation keys by where they sit, for X11 keycodes of the evdev keyboard model that X
// servers on Linux use (the kernel's key number + 8): the key a US layout prints ";" on gives the
// code of ";" whatever the layout in use prints there, as the mouse plays keys back by position.
// Nothing for any other key.
std::optional<std::uint8_t> punctuationKeyAt(std::uint8_t keycode);

} // namespace orbo
