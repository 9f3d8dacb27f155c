/*
 * Reads one numbered entry of a layout file, splits it at commas and converts single fields to
 * numbers. The set of reported files lives in the reader, so it is shared by all entries read
 * through it and limits the messages to one per file.
 */
#include "ui/skin/SkinEntry.h"

#include "platform/Dialogs.h"
#include "platform/ProfileFiles.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace orbo {

SplitSkinValue splitSkinValue(std::string_view value) {
    SplitSkinValue result;
    const auto commas = std::count(value.begin(), value.end(), ',');
    // Surplus commas only set the flag. The split goes on, and everything after the sixth comma,
    // further commas included, lands in the last field.
    result.tooManyCommas = commas > 6;
    if (commas == 0) {
        // Text without a comma goes whole into the first field, the one from which the function
        // names are taken.
        result.fields[0] = std::string(value);
        return result;
    }
    // Every field boundary is a comma, which is one byte in UTF-8 as it is one code unit in
    // UTF-16, so splitting the UTF-8 text gives the same fields.
    std::ptrdiff_t prev = -1;
    for (int i = 0; i < 6; ++i) {
        const std::size_t start = static_cast<std::size_t>(prev + 1);
        std::ptrdiff_t comma = -1;
        if (start < value.size()) {
            const std::size_t found = value.find(',', start);
            if (found != std::string_view::npos)
                comma = static_cast<std::ptrdiff_t>(found);
        }
        const std::ptrdiff_t count = comma - prev - 1;
        if (count > 0)
            result.fields[i] = std::string(value.substr(start, static_cast<std::size_t>(count)));
        if (i == 5)
            result.fields[6] = comma < 0
                                   ? std::string(value)
                                   : std::string(value.substr(static_cast<std::size_t>(comma) + 1));
        prev = comma;
    }
    return result;
}

int skinNumber(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r')))
        ++i;
    bool negative = false;
    // Just one sign is taken, so "+-5" stops at the second sign and gives 0.
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    int64_t magnitude = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (field[i] - '0');
        // Stopping here keeps the 64-bit magnitude from overflowing on long digit runs. The limit
        // is one above INT_MAX so that "-2147483648" is read exactly, while the same digits
        // without the sign are clamped to 2147483647.
        if (magnitude > int64_t{INT_MAX} + 1)
            break;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

SkinFields readSkinEntry(SkinReader& reader, const std::string& filePath, std::string_view section,
                         int number) {
    const std::string value =
        reader.files.readValue(filePath, section, std::to_string(number), SKIN_VALUE_LIMIT + 1);
    SplitSkinValue split = splitSkinValue(value);
    // The path is inserted only for a malformed value, and the insertion succeeds only the first
    // time, which is what holds back repeated messages.
    if (split.tooManyCommas && reader.malformedFiles.insert(filePath).second)
        reader.dialogs.messageBox(std::string(SKIN_ENTRY_MALFORMED), MessageBoxStyle::Ok);
    return std::move(split.fields);
}

} // namespace orbo
