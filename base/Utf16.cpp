#include "base/Utf16.h"

#include <cstdint>

namespace orbo {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

struct Decoded {
    char32_t codePoint; // kInvalid for a byte that starts no valid sequence
    std::size_t length;
};

// One UTF-8 sequence at text[i]. Surrogate code points in their three-byte form are accepted so
// that lone surrogates read from a UTF-16 file survive a round trip.
Decoded decodeOne(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[i + k]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return {kInvalid, 1};
    }
    if (i + length > text.size())
        return {kInvalid, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return {kInvalid, 1};
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF)
        return {kInvalid, 1};
    return {cp, length};
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUnit(std::string& out, char32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

bool isHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Calls unit(u) for each UTF-16 code unit of the text, in order.
template <class Unit> void forEachUtf16Unit(std::string_view text, Unit unit) {
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decodeOne(text, i);
        i += d.length;
        if (d.codePoint == kInvalid) {
            unit(0xFFFD);
        } else if (d.codePoint >= 0x10000) {
            unit(0xD800 + ((d.codePoint - 0x10000) >> 10));
            unit(0xDC00 + ((d.codePoint - 0x10000) & 0x3FF));
        } else {
            unit(d.codePoint);
        }
    }
}

} // namespace

std::string utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    const auto unitAt = [&](std::size_t k) {
        return static_cast<char32_t>(static_cast<std::uint8_t>(bytes[2 * k]) |
                                     (static_cast<std::uint8_t>(bytes[2 * k + 1]) << 8));
    };
    for (std::size_t k = 0; k < units; ++k) {
        const char32_t u = unitAt(k);
        if (isHighSurrogate(u) && k + 1 < units && isLowSurrogate(unitAt(k + 1))) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unitAt(k + 1) - 0xDC00));
            ++k;
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::string utf8ToUtf16Le(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    forEachUtf16Unit(text, [&out](char32_t unit) { appendUnit(out, unit); });
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    forEachUtf16Unit(text, [&out](char32_t unit) { out += static_cast<char16_t>(unit); });
    return out;
}

std::string_view cutToUtf16Units(std::string_view text, std::size_t maxUnits) {
    // No byte makes more than one unit (a four-byte sequence makes two), so a text of at most
    // maxUnits bytes needs no cut: the common case of a value shorter than its buffer.
    if (text.size() <= maxUnits)
        return text;
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const Decoded d = decodeOne(text, i);
        const std::size_t need = (d.codePoint != kInvalid && d.codePoint >= 0x10000) ? 2 : 1;
        if (units + need > maxUnits)
            break;
        units += need;
        i += d.length;
    }
    return text.substr(0, i);
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace orbo
