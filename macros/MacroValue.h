#pragma once
// The text form of a record in macro files: 1064 fields of three decimal digits, one per byte,
// with events and their delays interleaved and keys given as virtual-key codes.

#include "macros/MacroRecord.h"

#include <string>
#include <string_view>

namespace orbo {

inline constexpr std::size_t MacroValueLength = 3192;

std::string encodeMacroValue(const MacroRecord& record);

// Fills all 1064 bytes. Missing and non-numeric fields give 0; other numbers keep their low
// 8 bits (two's complement for negative ones).
void decodeMacroValue(std::string_view text, MacroRecord& record);

// The number at the front of text as the INI layer's integer reads take it: leading blanks, an
// optional sign, then decimal digits up to the first other character; 0 without digits. A number
// above 10^12 reads as 10^12 (its negative as -10^12).
long long leadingNumber(std::u16string_view text);

} // namespace orbo
