/*
 * Translates between one-byte event codes, the names shown for them and Windows virtual keys. The
 * hand-written table is the single source: two 256-entry indexes are derived from it at compile
 * time, so each translation is an array access instead of a search. Names and code-to-key lookups
 * go through the row index, while the way back from a virtual key reads the code directly.
 */
#include "macros/KeyNames.h"

namespace orbo {
namespace {

// The row count must equal KeyNameRows: an extra row does not compile, but a missing one leaves a
// zero-filled row at the end, which would give code 0 an empty name in place of "NON-AVAILABLE".
constexpr KeyNameTable Table{{
    {4, "A", 65},
    {5, "B", 66},
    {6, "C", 67},
    {7, "D", 68},
    {8, "E", 69},
    {9, "F", 70},
    {10, "G", 71},
    {11, "H", 72},
    {12, "I", 73},
    {13, "J", 74},
    {14, "K", 75},
    {15, "L", 76},
    {16, "M", 77},
    {17, "N", 78},
    {18, "O", 79},
    {19, "P", 80},
    {20, "Q", 81},
    {21, "R", 82},
    {22, "S", 83},
    {23, "T", 84},
    {24, "U", 85},
    {25, "V", 86},
    {26, "W", 87},
    {27, "X", 88},
    {28, "Y", 89},
    {29, "Z", 90},
    {30, "1", 49},
    {31, "2", 50},
    {32, "3", 51},
    {33, "4", 52},
    {34, "5", 53},
    {35, "6", 54},
    {36, "7", 55},
    {37, "8", 56},
    {38, "9", 57},
    {39, "0", 48},
    {40, "RETURN", 13},
    {41, "ESCAPE", 27},
    {42, "BACK", 8},
    {43, "TAB", 9},
    {44, "SPACE", 32},
    {45, "-", 189},
    {46, "+", 187},
    {47, "[{", 219},
    {48, "]}", 221},
    {49, "\\|", 220},
    {50, "`~", 192},
    {51, ";:", 186},
    {52, " ' ", 222},
    {54, ",", 188},
    {55, ".", 190},
    {56, "/?", 191},
    {57, "CAPITAL", 20},
    {58, "F1", 112},
    {59, "F2", 113},
    {60, "F3", 114},
    {61, "F4", 115},
    {62, "F5", 116},
    {63, "F6", 117},
    {64, "F7", 118},
    {65, "F8", 119},
    {66, "F9", 120},
    {67, "F10", 121},
    {68, "F11", 122},
    {69, "F12", 123},
    {70, "SNAPSHOT", 44},
    {71, "SCROLL", 145},
    {72, "PAUSE", 19},
    {73, "INSERT", 45},
    {74, "HOME", 36},
    {75, "PRIOR", 33},
    {76, "DELETE", 46},
    {77, "END", 35},
    {78, "NEXT", 34},
    {79, "RIGHT", 39},
    {80, "LEFT", 37},
    {81, "DOWN", 40},
    {82, "UP", 38},
    {83, "NUMLOCK", 144},
    {84, "DIVIDE", 111},
    {85, "MULTIPLY", 106},
    {86, "SUBTRACT", 109},
    {87, "ADD", 107},
    {89, "NUMPAD1", 97},
    {90, "NUMPAD2", 98},
    {91, "NUMPAD3", 99},
    {92, "NUMPAD4", 100},
    {93, "NUMPAD5", 101},
    {94, "NUMPAD6", 102},
    {95, "NUMPAD7", 103},
    {96, "NUMPAD8", 104},
    {97, "NUMPAD9", 105},
    {98, "NUMPAD0", 96},
    {99, "DECIMAL", 110},
    {101, "APPS", 93},
    {104, "F13", 124},
    {105, "F14", 125},
    {106, "F15", 126},
    {107, "F16", 127},
    {108, "F17", 128},
    {109, "F18", 129},
    {110, "F19", 130},
    {111, "F20", 131},
    {112, "F21", 132},
    {113, "F22", 133},
    {114, "F23", 134},
    {115, "F24", 135},
    {116, "EXECUTE", 43},
    {117, "HELP", 47},
    {118, "MENU", NoVirtualKey},
    {119, "SELECT", 41},
    {156, "CLEAR", 12},
    {159, "SEPARATOR", 108},
    {224, "LCONTROL", 162},
    {225, "LSHIFT", 160},
    {226, "LMENU", 164},
    {227, "LWIN", 91},
    {228, "RCONTROL", 163},
    {229, "RSHIFT", 161},
    {230, "RMENU", 165},
    {231, "RWIN", 92},
    {240, "L-KEY", 240},
    {241, "R-KEY", 241},
    {242, "M-KEY", 242},
}};

// Both arrays use -1 for "no entry". The elements are wider than a byte because 0 to 255 are all
// possible codes.
struct Lookups {
    std::array<std::int16_t, 256> rowOfCode{};
    std::array<std::int16_t, 256> codeOfVirtualKey{};
};

// Codes and virtual keys must be unique across the rows, since a later row overwrites an earlier
// one's entry.
constexpr Lookups makeLookups() {
    Lookups l;
    l.rowOfCode.fill(-1);
    l.codeOfVirtualKey.fill(-1);
    for (std::size_t i = 0; i < Table.size(); ++i) {
        l.rowOfCode[Table[i].code] = static_cast<std::int16_t>(i);
        // The row of code 118 has no virtual key; its -1 turned into an index would lie far
        // outside the array.
        if (Table[i].virtualKey != NoVirtualKey)
            l.codeOfVirtualKey[static_cast<std::size_t>(Table[i].virtualKey)] = Table[i].code;
    }
    return l;
}

constexpr Lookups Lookup = makeLookups();

} // namespace

const KeyNameTable& keyNameTable() {
    return Table;
}

std::string_view keyName(std::uint8_t code) {
    const std::int16_t row = Lookup.rowOfCode[code];
    return row < 0 ? std::string_view("NON-AVAILABLE") : Table[row].name;
}

// For example 13 gives 40, the code of RETURN.
std::uint8_t toCode(std::uint8_t virtualKey) {
    const std::int16_t code = Lookup.codeOfVirtualKey[virtualKey];
    return code < 0 ? virtualKey : static_cast<std::uint8_t>(code);
}

// Two cases return the code itself: no row at all, and a row without a virtual key. Code 4 finds
// row 0 and gives 65; code 118 has a row but still gives 118.
std::uint8_t toVirtualKey(std::uint8_t code) {
    const std::int16_t row = Lookup.rowOfCode[code];
    if (row < 0 || Table[row].virtualKey == NoVirtualKey)
        return code;
    return static_cast<std::uint8_t>(Table[row].virtualKey);
}

} // namespace orbo
