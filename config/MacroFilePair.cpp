/*
 * Saves the macro file of the current language together with the configuration file, marking both
 * with one generation number. At a later read, comparing the two numbers shows whether the macro
 * file is ahead of the configuration file, as after a save that reached only the former.
 */
#include "config/MacroFilePair.h"

#include "app/AppState.h"
#include "macros/MacroFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace orbo {
namespace {

constexpr std::string_view kMacroFileKey = "MACRO_GEN";
constexpr std::string_view kInitSection = "Init";
// Room for any 64-bit number.
constexpr std::size_t kGenerationBuffer = 21;

// The one configuration file keeps a separate number for each language's macro file, hence the
// suffix.
std::string configKey(UiLanguage language) {
    return std::string(kMacroFileKey) + (language == UiLanguage::English ? "_EN" : "_CN");
}

// Files written before generations were kept have none: 0.
std::uint64_t generationOf(ProfileFiles& files, const std::string& path, std::string_view section,
                           std::string_view key) {
    const std::string text = files.readValue(path, section, key, kGenerationBuffer);
    std::uint64_t value = 0;
    // On text that is no number, or one too large, from_chars leaves value at 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

bool writeMacroFilePair(const AppState& state, ProfileFiles& files,
                        std::vector<IniWrite> configWrites) {
    // Read once, so that path and key belong to the same language.
    const UiLanguage language = state.uiLanguage.load();
    const std::string macroPath = state.paths.langMacroFile(language);
    const std::string& configPath = state.paths.configPath;
    const std::string key = configKey(language);
    // One above the larger number: after 8 in the macro file and 7 in the configuration, both get
    // 9.
    const std::string generation =
        std::to_string(std::max(generationOf(files, macroPath, MacroFileSection, kMacroFileKey),
                                generationOf(files, configPath, kInitSection, key)) +
                       1);
    std::vector<IniWrite> macroWrites = macroFileWrites(MacroFileSection, state.macroSet);
    macroWrites.push_back({std::string(MacroFileSection), std::string(kMacroFileKey), generation});
    configWrites.push_back({std::string(kInitSection), key, generation});
    const FileWrites pair[] = {{macroPath, std::move(macroWrites)},
                               {configPath, std::move(configWrites)}};
    return files.writeFiles(pair);
}

bool macroFileBelongsToConfig(ProfileFiles& files, const Paths& paths, UiLanguage language) {
    // Equal numbers match, and so do two missing ones (0 and 0); 8 against 7 does not.
    return generationOf(files, paths.langMacroFile(language), MacroFileSection, kMacroFileKey) <=
           generationOf(files, paths.configPath, kInitSection, configKey(language));
}

} // namespace orbo
