/*
 * Loads macro tables from INI sections and prepares them for saving. Both loaders share one
 * reader, which takes the count first, then one value per number from 0, and hands the decoded
 * records to the target in a single load. Saving goes the other way: the count and the encoded
 * macros are gathered into a list of writes, which is passed on in one call or returned to a
 * caller with keys of its own.
 */
#include "macros/MacroFile.h"

#include "app/FileFailureText.h"
#include "base/Utf16.h"
#include "macros/MacroValue.h"
#include "platform/Dialogs.h"
#include "platform/ProfileFiles.h"

#include <algorithm>
#include <vector>

namespace orbo {
namespace {

constexpr std::string_view CountKey = "macroNum";
constexpr std::string_view MISSING_FILE_TEXT = "找不到配置文件";
// The count is read into a buffer of three characters, so only its first two count.
constexpr std::size_t CountBuffer = 3;

std::vector<MacroRecord> readRecords(ProfileFiles& files, Dialogs* dialogs, const std::string& path,
                                     std::string_view section, std::size_t capacity,
                                     UiLanguage language) {
    // Without dialogs the failure stays silent. With or without a message the function goes on to
    // read the values.
    if (!files.fileReadable(path) && dialogs) {
        // A file that is there but refused (too large, not a regular file, unreadable) gets the
        // same message, and says why.
        const FileFailure failure = files.lastFailure();
        dialogs->tellFailure(failure == FileFailure::None
                                 ? std::string(MISSING_FILE_TEXT)
                                 : std::string(MISSING_FILE_TEXT) + "\n" +
                                       fileWithFailure(path, failure, language));
    }
    // Two characters are kept, so "250" counts as 25 before the clamp. The clamp holds the
    // vector's size between 0 and the target's capacity: "-3" gives no records rather than a huge
    // unsigned size.
    const long long count =
        leadingNumber(utf8ToUtf16(files.readValue(path, section, CountKey, CountBuffer)));
    std::vector<MacroRecord> records(static_cast<std::size_t>(
        std::clamp<long long>(count, 0, static_cast<long long>(capacity))));
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The extra one is for the terminator that the limit includes, so a value of full length
        // is not cut.
        const std::string value =
            files.readValue(path, section, std::to_string(i), MacroValueLength + 1);
        decodeMacroValue(value, records[i]);
    }
    return records;
}

} // namespace

void readMacroFile(ProfileFiles& files, Dialogs* dialogs, const std::string& path,
                   std::string_view section, MacroSet& target, UiLanguage language) {
    target.load(readRecords(files, dialogs, path, section, MacroSet::capacity, language));
}

void readMacroFile(ProfileFiles& files, Dialogs* dialogs, const std::string& path,
                   std::string_view section, ConstantMacros& target, UiLanguage language) {
    target.load(readRecords(files, dialogs, path, section, ConstantMacros::capacity, language));
}

// A table saved without macros still has the count "0", which is not empty, so it is told apart
// from a section that has no table.
bool holdsMacroTable(ProfileFiles& files, const std::string& path, std::string_view section) {
    return !files.readValue(path, section, CountKey, CountBuffer).empty();
}

void writeMacroFile(ProfileFiles& files, const std::string& path, std::string_view section,
                    const MacroSet& macros) {
    files.writeValues(path, macroFileWrites(section, macros));
}

// Three macros give four writes: the count 3, then the keys 0, 1 and 2. Higher keys left by a
// larger save are not removed, but the count keeps the reader from reaching them.
std::vector<IniWrite> macroFileWrites(std::string_view section, const MacroSet& macros) {
    const std::string sectionName(section);
    std::vector<IniWrite> writes;
    const std::int16_t count = macros.userMacroCount();
    writes.push_back({sectionName, std::string(CountKey), std::to_string(count)});
    for (std::int16_t i = 0; i < count; ++i)
        writes.push_back({sectionName, std::to_string(i), encodeMacroValue(macros.snapshot(i))});
    return writes;
}

} // namespace orbo
