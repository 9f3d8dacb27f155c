#pragma once
// Macro tables in INI files: the key "macroNum" and one key per macro, numbered from 0, in the
// section "Macros" of a macro file or in a profile section of the configuration file.

#include "base/UiLanguage.h"
#include "macros/MacroSet.h"
#include "platform/ProfileFiles.h"

#include <string>
#include <string_view>
#include <vector>

namespace orbo {

class Dialogs;

inline constexpr std::string_view MacroFileSection = "Macros";

// A missing file is reported through dialogs (when given) and reads as no macros; so does a file
// that is there but cannot be read, with the reason in `language`. Entries beyond the target's
// room are ignored; slots beyond the loaded count keep what they held.
void readMacroFile(ProfileFiles& files, Dialogs* dialogs, const std::string& path,
                   std::string_view section, MacroSet& target,
                   UiLanguage language = UiLanguage::English);
void readMacroFile(ProfileFiles& files, Dialogs* dialogs, const std::string& path,
                   std::string_view section, ConstantMacros& target,
                   UiLanguage language = UiLanguage::English);

// Whether the file's section holds a macro count, as every macro table written here does.
bool holdsMacroTable(ProfileFiles& files, const std::string& path, std::string_view section);

// The count and every macro in use, in one write of the file. Keys of a larger earlier save stay.
void writeMacroFile(ProfileFiles& files, const std::string& path, std::string_view section,
                    const MacroSet& macros);

// The keys writeMacroFile writes, for a caller that saves them in one batch with keys of its own.
std::vector<IniWrite> macroFileWrites(std::string_view section, const MacroSet& macros);

} // namespace orbo
