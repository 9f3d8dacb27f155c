/*
 * Stamps every paired save of the macro file and the configuration file with one shared number,
 * and later compares the two stamps to decide whether the macro file can be believed. Saving reads
 * both stamps, picks a number above either and adds it to both batches before they are written
 * together. Checking looks at the stamps first and only then at the configuration the macros were
 * saved for.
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
constexpr std::string_view kMacroConfigKey = "MACRO_CFG";
constexpr std::string_view kInitSection = "Init";
// Room for any 64-bit number.
constexpr std::size_t kGenerationBuffer = 21;

// The configuration file keeps one counter per language, MACRO_GEN_EN or MACRO_GEN_CN. With a
// single counter, a save in one language would make the other language's macro file look outdated.
std::string configKey(UiLanguage language) {
    return std::string(kMacroFileKey) + std::string(TextPair{"_EN", "_CN"}.in(language));
}

// A missing or unreadable number is 0: files written before generations were kept have none.
std::uint64_t numberOf(ProfileFiles& files, const std::string& path, std::string_view section,
                       std::string_view key) {
    const std::string text = files.readValue(path, section, key, kGenerationBuffer);
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

bool writeMacroFilePair(const AppState& state, ProfileFiles& files,
                        std::vector<IniWrite> configWrites) {
    // Loaded once, so that the path and the key belong to the same language.
    const UiLanguage language = state.uiLanguage.load();
    const std::string macroPath = state.paths.langMacroFile(language);
    const std::string& configPath = state.paths.configPath;
    const std::string key = configKey(language);
    // One above the larger stamp, so it is newer than both even when they disagree: 4 in the macro
    // file and 6 in the configuration file give 7.
    const std::string generation =
        std::to_string(std::max(numberOf(files, macroPath, MacroFileSection, kMacroFileKey),
                                numberOf(files, configPath, kInitSection, key)) +
                       1);
    std::vector<IniWrite> macroWrites = macroFileWrites(MacroFileSection, state.macroSet);
    macroWrites.push_back({std::string(MacroFileSection), std::string(kMacroFileKey), generation});
    macroWrites.push_back({std::string(MacroFileSection), std::string(kMacroConfigKey),
                           std::to_string(state.currentConfig.load())});
    configWrites.push_back({std::string(kInitSection), key, generation});
    const FileWrites pair[] = {{configPath, std::move(configWrites)},
                               {macroPath, std::move(macroWrites)}};
    return files.writeFiles(pair);
}

bool macroFileHoldsConfiguration(ProfileFiles& files, const Paths& paths, UiLanguage language,
                                 int config) {
    const std::string macroPath = paths.langMacroFile(language);
    if (numberOf(files, paths.configPath, kInitSection, configKey(language)) >
        numberOf(files, macroPath, MacroFileSection, kMacroFileKey))
        return false;
    // Presence is tested separately because numberOf gives 0 for a missing key as well as for a
    // stored 0.
    const bool named = !files.readValue(macroPath, MacroFileSection, kMacroConfigKey, 2).empty();
    const std::uint64_t savedFor =
        named ? numberOf(files, macroPath, MacroFileSection, kMacroConfigKey)
              : numberOf(files, paths.configPath, kInitSection, "CurConfig");
    // A negative config would wrap to a huge unsigned number in the cast, so it is refused first.
    return config >= 0 && savedFor == static_cast<std::uint64_t>(config);
}

} // namespace orbo
