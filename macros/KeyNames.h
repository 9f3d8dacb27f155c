#pragma once
// Names of event codes as the event list shows them, and the virtual-key codes that macro files
// and recorded key messages use in their place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orbo {

inline constexpr std::int16_t NoVirtualKey = -1;

struct KeyNameRow {
    std::uint8_t code;
    std::string_view name;
    std::int16_t virtualKey; // NoVirtualKey when the code has none
};

inline constexpr std::size_t KeyNameRows = 124;
using KeyNameTable = std::array<KeyNameRow, KeyNameRows>;

// Ordered by code.
const KeyNameTable& keyNameTable();

// "NON-AVAILABLE" for a code without a row.
std::string_view keyName(std::uint8_t code);

// A virtual key listed in no row comes back unchanged.
std::uint8_t toCode(std::uint8_t virtualKey);

// A code without a row, or without a virtual key, comes back unchanged.
std::uint8_t toVirtualKey(std::uint8_t code);

} // namespace orbo
