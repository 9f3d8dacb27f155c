#include "macros/MacroName.h"

#include <algorithm>
#include <cstdint>

namespace orbo {
namespace {

constexpr char32_t Replacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// One code point from the front of s; consumes at least one byte.
char32_t takeCodePoint(std::string_view& s) {
    const auto lead = static_cast<std::uint8_t>(s[0]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        s.remove_prefix(1);
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        s.remove_prefix(1);
        return Replacement;
    }
    std::size_t i = 1;
    for (; i < length && i < s.size(); ++i) {
        const auto next = static_cast<std::uint8_t>(s[i]);
        if ((next & 0xC0) != 0x80)
            break;
        c = (c << 6) | (next & 0x3F);
    }
    s.remove_prefix(i);
    if (i < length || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return Replacement;
    return c;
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
    const std::u16string units = macroNameUnits(record);
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (isHighSurrogate(u) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(out, Replacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    while (!utf8.empty()) {
        const char32_t c = takeCodePoint(utf8);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::u16string fitMacroName(std::u16string name) {
    if (name.size() <= MacroNameUnits)
        return name;
    std::size_t length = MacroNameUnits;
    if (isHighSurrogate(name[length - 1]))
        --length;
    name.resize(length);
    return name;
}

void setMacroName(MacroRecord& record, std::u16string_view units) {
    const std::size_t count = std::min(units.size(), MacroNameUnits);
    for (std::size_t i = 0; i <= count; ++i) {
        const char16_t u = i < count ? units[i] : u'\0';
        record.name[2 * i] = static_cast<std::uint8_t>(u & 0xFF);
        record.name[2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
    }
}

} // namespace orbo
