#include "macros/MacroValue.h"

#include "base/Utf16.h"
#include "macros/KeyNames.h"

#include <algorithm>
#include <array>

namespace orbo {
namespace {

constexpr std::size_t FieldCount = 1064;
constexpr std::size_t HeaderFields = 44;
constexpr std::size_t FieldsPerEvent = 4;
static_assert(3 * FieldCount == MacroValueLength);

template <class Char> bool isBlank(Char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Writes one byte as its three digits at `at` and moves past them. The value's length is fixed,
// so the encoder fills a string of that length instead of growing one character at a time.
void putField(char*& at, std::uint8_t byte) {
    at[0] = static_cast<char>('0' + byte / 100);
    at[1] = static_cast<char>('0' + byte / 10 % 10);
    at[2] = static_cast<char>('0' + byte % 10);
    at += 3;
}

template <class Char> long long leadingNumberOf(std::basic_string_view<Char> text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // A number past the cap stays at it, far beyond every caller's range, so that the caller's
    // clamp takes it to its largest value rather than to the low digits.
    constexpr long long cap = 1'000'000'000'000LL;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), cap);
    return negative ? -value : value;
}

template <class Char> long long fieldValue(std::basic_string_view<Char> field) {
    // Three digits, as the program writes every field, need no general reading.
    if (field.size() == 3) {
        const unsigned a = field[0] - Char('0'), b = field[1] - Char('0'), c = field[2] - Char('0');
        if (a < 10 && b < 10 && c < 10)
            return a * 100 + b * 10 + c;
    }
    return leadingNumberOf(field);
}

template <class Char>
void readFields(std::basic_string_view<Char> units, std::array<std::uint8_t, FieldCount>& fields) {
    for (std::size_t d = 0; d < FieldCount && 3 * d < units.size(); ++d)
        fields[d] = static_cast<std::uint8_t>(fieldValue(units.substr(3 * d, 3)) & 0xFF);
}

// The tests below look at every byte at once rather than stopping at the first that fails, so
// that the compiler runs them over many bytes together: values are thousands of bytes long.
bool isAscii(std::string_view text) {
    unsigned char bits = 0;
    for (const char c : text)
        bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

bool allDigits(std::string_view text) {
    bool digits = true;
    for (const char c : text)
        digits &= static_cast<unsigned char>(c - '0') < 10;
    return digits;
}

// readFields for a text of digits only, as the program writes its values: each whole field is
// its three digits, and only a short last field needs the general reading.
void readDigitFields(std::string_view digits, std::array<std::uint8_t, FieldCount>& fields) {
    const std::size_t whole = std::min(FieldCount, digits.size() / 3);
    for (std::size_t d = 0; d < whole; ++d) {
        const char* f = digits.data() + 3 * d;
        fields[d] = static_cast<std::uint8_t>((f[0] - '0') * 100 + (f[1] - '0') * 10 + (f[2] - '0'));
    }
    if (whole < FieldCount && 3 * whole < digits.size())
        fields[whole] = static_cast<std::uint8_t>(leadingNumberOf(digits.substr(3 * whole)) & 0xFF);
}

} // namespace

long long leadingNumber(std::u16string_view text) {
    return leadingNumberOf(text);
}

std::string encodeMacroValue(const MacroRecord& record) {
    std::string out(MacroValueLength, '0');
    char* at = out.data();
    for (const std::uint8_t byte : record.name)
        putField(at, byte);
    putField(at, record.mode);
    putField(at, record.repeatCount.bytes[0]);
    putField(at, record.repeatCount.bytes[1]);
    putField(at, record.eventCount);
    for (std::size_t k = 0; k < MacroEventSlots; ++k) {
        putField(at, toVirtualKey(record.events[k].code));
        putField(at, record.events[k].action);
        putField(at, record.delays[k].bytes[0]);
        putField(at, record.delays[k].bytes[1]);
    }
    return out;
}

void decodeMacroValue(std::string_view text, MacroRecord& record) {
    // Fields are counted in UTF-16 units, as the file's text was written. In ASCII, as the
    // program writes its values, a byte is a unit, so the text is read as it stands.
    text = text.substr(0, 4 * MacroValueLength);
    std::array<std::uint8_t, FieldCount> fields{};
    if (allDigits(text))
        readDigitFields(text, fields);
    else if (isAscii(text))
        readFields(text, fields);
    else
        readFields(std::u16string_view(utf8ToUtf16(text)), fields);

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
