#pragma once
// UTF-8 text against UTF-16 files and UTF-16 character counts.

#include <cstddef>
#include <string>
#include <string_view>

namespace orbo {

// Little-endian UTF-16 code units (an even number of bytes) as UTF-8. An unpaired surrogate
// becomes its own three-byte form, so that utf8ToUtf16Le gives back exactly the bytes it came from.
std::string utf16LeToUtf8(std::string_view bytes);

// UTF-8 text as little-endian UTF-16 code units; a byte that starts no valid sequence becomes
// U+FFFD.
std::string utf8ToUtf16Le(std::string_view text);
// The same units as a UTF-16 string.
std::u16string utf8ToUtf16(std::string_view text);

// The longest start of text that holds at most maxUnits UTF-16 code units, cut between whole
// UTF-8 sequences. A stray byte counts as one unit, as its replacement character would.
std::string_view cutToUtf16Units(std::string_view text, std::size_t maxUnits);

// Whether text is well-formed UTF-8: no stray or overlong sequence, no surrogate, nothing past
// U+10FFFF.
bool isValidUtf8(std::string_view text);

} // namespace orbo
