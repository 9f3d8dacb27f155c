/*
 * Converts a record's name between its byte field and text. Reading joins byte pairs into code
 * units up to the first zero unit, and writing splits them again, low byte first. A new name has
 * to pass through fitMacroName before setMacroName, which cuts by count alone and could split a
 * surrogate pair.
 */
#include "macros/MacroName.h"

#include "base/Utf16.h"

#include <algorithm>

namespace orbo {
namespace {

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

} // namespace

std::u16string macroNameUnits(const MacroRecord& record) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < record.name.size(); i += 2) {
        const auto u = static_cast<char16_t>(record.name[i] | (record.name[i + 1] << 8));
        if (u == 0)
            break;
        units += u;
    }
    return units;
}

std::string macroName(const MacroRecord& record) {
    const std::size_t bytes = 2 * macroNameUnits(record).size();
    return utf16LeToUtf8(
        std::string_view(reinterpret_cast<const char*>(record.name.data()), bytes));
}

std::u16string fitMacroName(std::u16string name) {
    if (name.size() <= MacroNameUnits)
        return name;
    std::size_t length = MacroNameUnits;
    // A high surrogate in the last kept place has lost its partner to the cut, so 18 units remain.
    if (isHighSurrogate(name[length - 1]))
        --length;
    name.resize(length);
    return name;
}

void setMacroName(MacroRecord& record, std::u16string_view units) {
    const std::size_t count = std::min(units.size(), MacroNameUnits);
    // The loop runs one step past the units to write the terminator; after 19 units it fills bytes
    // 38 and 39, the field's last two.
    for (std::size_t i = 0; i <= count; ++i) {
        const char16_t u = i < count ? units[i] : u'\0';
        record.name[2 * i] = static_cast<std::uint8_t>(u & 0xFF);
        record.name[2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
    }
}

} // namespace orbo
