#include "macros/KeySymbols.h"

#include <algorithm>
#include <array>

namespace orbo {
namespace {

// The numbers are the X11 key symbols (keysymdef.h); the library includes no X header.
constexpr auto Table = [] {
    std::array<KeySymbolRow, 187> rows{};
    std::size_t n = 0;
    auto add = [&](std::uint32_t symbol, std::uint8_t vk) { rows[n++] = {symbol, vk}; };
    for (std::uint8_t i = 0; i < 26; ++i) {
        add('A' + i, 65 + i);
        add('a' + i, 65 + i);
    }
    for (std::uint8_t i = 0; i < 10; ++i)
        add('0' + i, 48 + i);
    // The shifted digits of a US layout.
    constexpr std::array<std::uint32_t, 10> shiftedDigits{')', '!', '@', '#', '$',
                                                          '%', '^', '&', '*', '('};
    for (std::uint8_t i = 0; i < 10; ++i)
        add(shiftedDigits[i], 48 + i);
    for (std::uint8_t i = 0; i < 24; ++i)
        add(0xFFBE + i, 112 + i); // F1 to F24
    for (std::uint8_t i = 0; i < 10; ++i)
        add(0xFFB0 + i, 96 + i); // KP_0 to KP_9
    constexpr std::array<KeySymbolRow, 63> singles{{
        {' ', 32},     {'-', 189}, {'_', 189}, {'=', 187},  {'+', 187}, {'[', 219},
        {'{', 219},    {']', 221}, {'}', 221}, {'\\', 220}, {'|', 220}, {'`', 192},
        {'~', 192},    {';', 186}, {':', 186}, {'\'', 222}, {'"', 222}, {',', 188},
        {'<', 188},    {'.', 190}, {'>', 190}, {'/', 191},  {'?', 191}, {0xFF08, 8}, // BackSpace
        {0xFF09, 9},                                                                 // Tab
        {0xFE20, 9},   // ISO_Left_Tab: Shift+Tab
        {0xFF0B, 12},  // Clear
        {0xFF0D, 13},  // Return
        {0xFF13, 19},  // Pause
        {0xFF6B, 19},  // Break: Control+Pause
        {0xFF14, 145}, // Scroll_Lock
        {0xFF15, 44},  // Sys_Req: Alt+Print
        {0xFF1B, 27},  // Escape
        {0xFF50, 36},  // Home
        {0xFF51, 37},  // Left
        {0xFF52, 38},  // Up
        {0xFF53, 39},  // Right
        {0xFF54, 40},  // Down
        {0xFF55, 33},  // Prior
        {0xFF56, 34},  // Next
        {0xFF57, 35},  // End
        {0xFF60, 41},  // Select
        {0xFF61, 44},  // Print
        {0xFF62, 43},  // Execute
        {0xFF63, 45},  // Insert
        {0xFF67, 93},  // Menu: the application key
        {0xFF6A, 47},  // Help
        {0xFF7F, 144}, // Num_Lock
        {0xFFFF, 46},  // Delete
        {0xFFE1, 160}, // Shift_L
        {0xFFE2, 161}, // Shift_R
        {0xFFE3, 162}, // Control_L
        {0xFFE4, 163}, // Control_R
        {0xFFE5, 20},  // Caps_Lock
        {0xFFE9, 164}, // Alt_L
        {0xFFEA, 165}, // Alt_R
        {0xFE03, 165}, // ISO_Level3_Shift: the right Alt key of many layouts
        {0xFFEB, 91},  // Super_L
        {0xFFEC, 92},  // Super_R
        {0xFFAA, 106}, // KP_Multiply
        {0xFFAB, 107}, // KP_Add
        {0xFFAC, 108}, // KP_Separator
        {0xFFAD, 109}, // KP_Subtract
    }};
    for (const KeySymbolRow& row : singles)
        add(row.keySymbol, row.virtualKey);
    // The keypad's other keys: with Num Lock off they move the cursor like the keys they name.
    constexpr std::array<KeySymbolRow, 18> keypad{{
        {0xFFAE, 110}, // KP_Decimal
        {0xFFAF, 111}, // KP_Divide
        {0xFF8D, 13},  // KP_Enter
        {0xFF95, 36},  // KP_Home
        {0xFF96, 37},  // KP_Left
        {0xFF97, 38},  // KP_Up
        {0xFF98, 39},  // KP_Right
        {0xFF99, 40},  // KP_Down
        {0xFF9A, 33},  // KP_Prior
        {0xFF9B, 34},  // KP_Next
        {0xFF9C, 35},  // KP_End
        {0xFF9D, 12},  // KP_Begin
        {0xFF9E, 45},  // KP_Insert
        {0xFF9F, 46},  // KP_Delete
        {0xFF80, 32},  // KP_Space
        {0xFF89, 9},   // KP_Tab
        {0xFFBD, 187}, // KP_Equal
        {0xFFE7, 164}, // Meta_L: Alt on some layouts
    }};
    for (const KeySymbolRow& row : keypad)
        add(row.keySymbol, row.virtualKey);
    if (n != rows.size())
        throw "the key symbol table's size is wrong";
    std::sort(rows.begin(), rows.end(), [](const KeySymbolRow& a, const KeySymbolRow& b) {
        return a.keySymbol < b.keySymbol;
    });
    return rows;
}();

struct KeyPosition {
    std::uint8_t keycode;
    std::uint8_t virtualKey;
};

constexpr std::array<KeyPosition, 11> Punctuation{{
    {20, 189}, // - _
    {21, 187}, // = +
    {34, 219}, // [ {
    {35, 221}, // ] }
    {47, 186}, // ; :
    {48, 222}, // ' "
    {49, 192}, // ` ~
    {51, 220}, // \ |
    {59, 188}, // , <
    {60, 190}, // . >
    {61, 191}, // / ?
}};

} // namespace

std::span<const KeySymbolRow> keySymbolTable() {
    return Table;
}

std::optional<std::uint8_t> virtualKeyFromKeySymbol(std::uint32_t keySymbol) {
    const auto found = std::lower_bound(
        Table.begin(), Table.end(), keySymbol,
        [](const KeySymbolRow& row, std::uint32_t symbol) { return row.keySymbol < symbol; });
    if (found == Table.end() || found->keySymbol != keySymbol)
        return std::nullopt;
    return found->virtualKey;
}

std::optional<std::uint8_t> punctuationKeyAt(std::uint8_t keycode) {
    for (const KeyPosition& key : Punctuation)
        if (key.keycode == keycode)
            return key.virtualKey;
    return std::nullopt;
}

} // namespace orbo
