#pragma once
// The name field of a record: UTF-16LE in the record, UTF-8 everywhere else.

#include "macros/MacroRecord.h"

#include <string>
#include <string_view>

namespace orbo {

// The code units before the terminator, never reading past the 40-byte field (a name loaded
// from a file may lack the terminator).
std::u16string macroNameUnits(const MacroRecord& record);

std::string macroName(const MacroRecord& record);

// Cut to 19 code units, never between the two halves of a surrogate pair.
std::u16string fitMacroName(std::u16string name);

// Writes the units with their terminator; the caller has already fitted them. The bytes after
// the terminator keep whatever they held.
void setMacroName(MacroRecord& record, std::u16string_view units);

} // namespace orbo
