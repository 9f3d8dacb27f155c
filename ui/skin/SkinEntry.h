#pragma once
// The one reader of skin layout entries: a value of a layout file split at commas into seven
// fields, as the stored skin files expect it.

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace orbo {

class Dialogs;
class ProfileFiles;

using SkinFields = std::array<std::string, 7>;

struct SplitSkinValue {
    SkinFields fields;
    bool tooManyCommas = false; // more than six commas: the skin file is malformed
};

// Fields 1..7 of a value (index 0..6). Six fields end at the first six commas; the seventh holds
// what follows the sixth comma. With fewer commas the missing fields are empty, except the
// seventh, which then repeats the text after the last comma found, or the whole value.
SplitSkinValue splitSkinValue(std::string_view value);

// The leading decimal number of a field, read as a C-style conversion reads it: blanks skipped,
// an optional sign, digits up to the first other character, 0 without digits. Values beyond the
// 32-bit range are clamped.
int skinNumber(std::string_view field);

// What a skin reader needs from the machine, and the exit sequence it runs when a file is missing
// (given that file's path). One reader serves one load of the layout files.
struct SkinReader {
    ProfileFiles& files;
    Dialogs& dialogs;
    std::function<void(const std::string& missingFile)> shutdownDriver;
    // The files already reported as malformed: a damaged file gets one message, whatever the
    // number of its bad entries.
    std::set<std::string> malformedFiles = {};
};

inline constexpr std::string_view SKIN_FILE_MISSING = "找不到配置文件";
inline constexpr std::string_view SKIN_ENTRY_MALFORMED = "加载ini错误！";

// The longest value the skin files are read with; longer values are cut before splitting.
inline constexpr std::size_t SKIN_VALUE_LIMIT = 259;

// Reads entry `number` of `section` and splits it; a malformed value is still split, and reported
// unless an earlier entry of the same file was.
SkinFields readSkinEntry(SkinReader& reader, const std::string& filePath, std::string_view section,
                         int number);

} // namespace orbo
