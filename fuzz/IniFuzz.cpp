// Any bytes as an INI file: parsing gives the bytes back, a written key reads back, and the write
// touches no line but its own.
#include "config/IniText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

std::string joinedText(const orbo::IniDocument& doc) {
    std::string text;
    for (const orbo::IniLine& line : doc.lines)
        text += line.text + line.eol;
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the key to write, so that the fuzzer can aim at names the file holds.
    // Nested groups ("a][b") are what KDE's files hold.
    constexpr std::array<std::string_view, 8> sections{"S",    "Config1", "cfg",   "T",
                                                       "L][1", "S][T",    "a][][", "KDE"};
    constexpr std::array<std::string_view, 4> keys{"K", "DPI", "macroNum", "A"};
    const std::uint8_t pick = size > 0 ? data[0] : 0;
    const std::string_view section = sections[pick & 7];
    const std::string_view key = keys[(pick >> 3) & 3];
    const std::string value = "v" + std::to_string(pick >> 5);
    const std::string_view file(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                                size > 0 ? size - 1 : 0);

    orbo::IniDocument doc = orbo::parseIni(file);
    check(orbo::serializeIni(doc) == file);
    const std::string before = joinedText(doc);

    check(orbo::setIniValue(doc, section, key, value));
    const orbo::IniDocument written = orbo::parseIni(orbo::serializeIni(doc));
    check(written.encoding == doc.encoding && written.trailingByte == doc.trailingByte);
    check(orbo::findIniValue(written, section, key) == value);

    // What differs between the texts must lie within one line of the old text.
    const std::string after = joinedText(written);
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view changed =
        std::string_view(before).substr(prefix, before.size() - prefix - suffix);
    check(changed.find('\n') == std::string_view::npos);
    return 0;
}
