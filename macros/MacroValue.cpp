#include "macros/MacroValue.h"

#include "macros/KeyNames.h"
#include "macros/MacroName.h"

#include <algorithm>
#include <array>

namespace orbo {
namespace {

constexpr std::size_t FieldCount = 1064;
constexpr std::size_t HeaderFields = 44;
constexpr std::size_t FieldsPerEvent = 4;

template <class Char> bool isBlank(Char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

void appendField(std::string& out, std::uint8_t byte) {
    out += static_cast<char>('0' + byte / 100);
    out += static_cast<char>('0' + byte / 10 % 10);
    out += static_cast<char>('0' + byte % 10);
}

template <class Char> long long leadingNumberOf(std::basic_string_view<Char> text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    // The callers pass a few characters; the cap only keeps a long run of digits from overflowing.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = (value * 10 + (text[i] - '0')) % 1'000'000'000'000LL;
    return negative ? -value : value;
}

template <class Char>
void readFields(std::basic_string_view<Char> units, std::array<std::uint8_t, FieldCount>& fields) {
    for (std::size_t d = 0; d < FieldCount && 3 * d < units.size(); ++d)
        fields[d] = static_cast<std::uint8_t>(leadingNumberOf(units.substr(3 * d, 3)) & 0xFF);
}

} // namespace

long long leadingNumber(std::u16string_view text) {
    return leadingNumberOf(text);
}

std::string encodeMacroValue(const MacroRecord& record) {
    std::string out;
    out.reserve(MacroValueLength);
    for (const std::uint8_t byte : record.name)
        appendField(out, byte);
    appendField(out, record.mode);
    appendField(out, record.repeatCount.bytes[0]);
    appendField(out, record.repeatCount.bytes[1]);
    appendField(out, record.eventCount);
    for (std::size_t k = 0; k < MacroEventSlots; ++k) {
        appendField(out, toVirtualKey(record.events[k].code));
        appendField(out, record.events[k].action);
        appendField(out, record.delays[k].bytes[0]);
        appendField(out, record.delays[k].bytes[1]);
    }
    return out;
}

void decodeMacroValue(std::string_view text, MacroRecord& record) {
    // Fields are counted in UTF-16 units, as the file's text was written. In ASCII, as the
    // program writes its values, a byte is a unit, so the text is read as it stands.
    text = text.substr(0, 4 * MacroValueLength);
    std::array<std::uint8_t, FieldCount> fields{};
    if (std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }))
        readFields(text, fields);
    else
        readFields(std::u16string_view(toUtf16(text)), fields);

    std::copy_n(fields.begin(), record.name.size(), record.name.begin());
    record.mode = fields[40];
    record.repeatCount.bytes = {fields[41], fields[42]};
    record.eventCount = fields[43];
    for (std::size_t k = 0; k < MacroEventSlots; ++k) {
        const std::uint8_t* f = &fields[HeaderFields + FieldsPerEvent * k];
        record.events[k] = {toCode(f[0]), f[1]};
        record.delays[k].bytes = {f[2], f[3]};
    }
}

} // namespace orbo
