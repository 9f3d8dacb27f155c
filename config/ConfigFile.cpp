#include "config/ConfigFile.h"

#include "app/AppState.h"
#include "config/ProfileSanitiser.h"
#include "config/Utf16.h"
#include "macros/MacroFile.h"
#include "macros/MacroValue.h"

#include <cstdint>
#include <string_view>

namespace orbo {

namespace {

// Buffer sizes of the readers, terminator included: values are cut to one less.
constexpr std::size_t kShortValue = 5;
constexpr std::size_t kLevelValue = 10;

constexpr std::string_view kInitSection = "Init";

// The cuts of the readers keep every number far inside an int.
std::int32_t numberOf(const std::string& text) {
    return static_cast<std::int32_t>(leadingNumber(utf8ToUtf16(text)));
}

// Reads keys of one section and remembers whether any had a value. It holds references to the
// store, the path and the section name, so all three must outlive it.
class SectionReader {
public:
    SectionReader(ProfileFiles& files, const std::string& path, const std::string& section)
        : files_(files), path_(path), section_(section) {}

    std::int32_t number(std::string_view key, std::size_t size = kShortValue) {
        const std::string text = files_.readValue(path_, section_, key, size);
        // The text is tested, not the number: a key stored as 0 counts as found, one that reads as
        // empty does not.
        found_ = found_ || !text.empty();
        return numberOf(text);
    }
    std::uint8_t lowByte(std::string_view key, std::size_t size = kShortValue) {
        // The cast wraps instead of clamping: a stored 300 becomes 44.
        return static_cast<std::uint8_t>(number(key, size));
    }
    bool found() const { return found_; }

private:
    ProfileFiles& files_;
    const std::string& path_;
    const std::string& section_;
    bool found_ = false;
};

// Puts the level between the two parts: "DPI", 2 and "_R" give "DPI2_R", while "DPI_SET" and 2
// give "DPI_SET2".
std::string levelKey(std::string_view prefix, int level, std::string_view suffix = {}) {
    return std::string(prefix) + std::to_string(level) + std::string(suffix);
}

} // namespace

std::string configSectionName(int n) {
    return "Config" + std::to_string(n);
}

std::string templateSectionName(int n, UiLanguage language) {
    if (n == 5 && language == UiLanguage::English)
        return "CfgReset_EN5";
    return "CfgReset" + std::to_string(n);
}

// Stores the numbers without checking their range; readOrDefaults does that afterwards. The
// profile is overwritten even when the result is false, so pass one that can be thrown away.
bool readProfileSection(ProfileFiles& files, const std::string& path, const std::string& section,
                        Profile& profile) {
    SectionReader read(files, path, section);
    for (int slot = 0; slot < kButtonSlots; ++slot)
        profile.buttonFunction[slot] = read.number("K" + std::to_string(slot));
    profile.wheelStatus = read.number("WHEEL_STATUS");
    profile.macroMode2 = read.number("MACRO_MODE2");
    profile.dpiLevel = read.number("DPI_LEVEL");
    for (int level = 0; level < kDpiLevels; ++level) {
        profile.dpiStep[level] = read.lowByte(levelKey("DPI_SET", level), kLevelValue);
        profile.dpiLevelEnabled[level] =
            read.number(levelKey("DPI_SET_EN", level), kLevelValue) != 0;
        DpiColour& colour = profile.dpiColour[level];
        colour.r = read.number(levelKey("DPI", level, "_R"), kLevelValue);
        colour.g = read.number(levelKey("DPI", level, "_G"), kLevelValue);
        colour.b = read.number(levelKey("DPI", level, "_B"), kLevelValue);
    }
    profile.ledMode = read.lowByte("LED_TYPE");
    profile.ledCycleTime = read.lowByte("LED_CYC_TIME");
    setCycleColourMask(profile, read.lowByte("CYC_7COL_EN"));
    profile.pointerSpeed = read.lowByte("DPI_SPEED");
    profile.wheelSpeed = read.lowByte("WHEEL_SPEED");
    profile.usbSpeed = read.lowByte("USB_SPEED");
    profile.fireInterval = read.number("FIRE_TIME");
    // One key with a value is enough to count as a profile; the fields of the keys missing beside
    // it have been set to 0.
    return read.found();
}

std::vector<IniWrite> profileWrites(const std::string& section, const Profile& profile) {
    std::vector<IniWrite> writes;
    const auto put = [&](std::string key, std::int32_t value) {
        writes.push_back({section, std::move(key), std::to_string(value)});
    };
    for (int slot = 0; slot < kButtonSlots; ++slot)
        put("K" + std::to_string(slot), profile.buttonFunction[slot]);
    put("DPI_LEVEL", profile.dpiLevel);
    put("WHEEL_STATUS", profile.wheelStatus);
    put("MACRO_MODE2", profile.macroMode2);
    put("CYC_7COL_EN", cycleColourMask(profile));
    for (int level = 0; level < kDpiLevels; ++level) {
        put(levelKey("DPI_SET", level), profile.dpiStep[level]);
        put(levelKey("DPI_SET_EN", level), profile.dpiLevelEnabled[level] ? 1 : 0);
        put(levelKey("DPI", level, "_R"), profile.dpiColour[level].r);
        put(levelKey("DPI", level, "_G"), profile.dpiColour[level].g);
        put(levelKey("DPI", level, "_B"), profile.dpiColour[level].b);
    }
    put("LED_TYPE", profile.ledMode);
    put("LED_CYC_TIME", profile.ledCycleTime);
    put("DPI_SPEED", profile.pointerSpeed);
    put("WHEEL_SPEED", profile.wheelSpeed);
    put("USB_SPEED", profile.usbSpeed);
    put("FIRE_TIME", profile.fireInterval);
    return writes;
}

namespace {

// Section `section` of the file, brought into range, or the built-in defaults over the current
// profile's other fields when the section holds none of the profile keys.
Profile readOrDefaults(const AppState& state, ProfileFiles& files, const std::string& path,
                       const std::string& section) {
    // Reading into a separate profile keeps the current one intact, so that the fallback can still
    // copy its other fields after a failed read has zeroed this one.
    Profile loaded;
    // An empty section name goes straight to the defaults without touching the file; resetProfile
    // uses this for configuration 1.
    if (section.empty() || !readProfileSection(files, path, section, loaded)) {
        loaded = state.profile;
        loadBuiltInDefaults(loaded);
    }
    // The fallback passes through here too, so the fields kept from the current profile are also
    // brought into range.
    sanitiseLoadedProfile(loaded);
    return loaded;
}

} // namespace

void loadProfile(AppState& state, ProfileFiles& files, Dialogs& dialogs, const std::string& path,
                 int n, LoadFrom from) {
    if (from == LoadFrom::ResetTemplate) {
        state.profile = resetProfile(state, files, path, n);
        return;
    }
    const std::string section = configSectionName(n);
    state.profile = storedProfile(state, files, path, n);
    readMacroFile(files, &dialogs, path, section, state.macroSet, state.uiLanguage.load());
}

Profile storedProfile(const AppState& state, ProfileFiles& files, const std::string& path, int n) {
    return readOrDefaults(state, files, path, configSectionName(n));
}

// Leaves the state unchanged and returns the profile, so a caller can look at a reset without
// loading it.
Profile resetProfile(const AppState& state, ProfileFiles& files, const std::string& path, int n) {
    return readOrDefaults(state, files, path,
                          n == 1 ? std::string() : templateSectionName(n, state.uiLanguage));
}

bool saveProfile(const AppState& state, ProfileFiles& files, const std::string& path, int n,
                 WithMacros macros) {
    return files.writeValues(path, savedProfileWrites(state, n, macros));
}

// The number picks the section, not the content, which is always the current profile. That is how
// applyProfile stores the same settings both as the applied copy and under their own number.
std::vector<IniWrite> savedProfileWrites(const AppState& state, int n, WithMacros macros) {
    const std::string section = configSectionName(n);
    std::vector<IniWrite> writes = profileWrites(section, state.profile);
    if (macros == WithMacros::Yes) {
        std::vector<IniWrite> macroWrites = macroFileWrites(section, state.macroSet);
        writes.insert(writes.end(), std::make_move_iterator(macroWrites.begin()),
                      std::make_move_iterator(macroWrites.end()));
    }
    return writes;
}

void saveDpiLevel(const AppState& state, ProfileFiles& files, const std::string& path, int n) {
    files.writeValue(path, configSectionName(n), "DPI_LEVEL",
                     std::to_string(state.profile.dpiLevel));
}

void readInitValues(AppState& state, ProfileFiles& files, const std::string& path) {
    const std::int32_t config =
        numberOf(files.readValue(path, kInitSection, "CurConfig", kShortValue));
    // The applied copy and the exchange section cannot become current: a stored 6 or 7 selects 1,
    // as does the 0 of a missing key.
    state.currentConfig = config >= 1 && config <= kUserConfigs ? config : 1;
    // Only the low byte decides, so 256 counts as 0 and selects the second language.
    const auto language = static_cast<std::uint8_t>(
        numberOf(files.readValue(path, kInitSection, "VER_SEL", kShortValue)));
    // Any value but 0 is English, as the skin folder is chosen.
    state.uiLanguage = language != 0 ? UiLanguage::English : UiLanguage::Second;
}

IniWrite currentConfigWrite(const AppState& state) {
    return {std::string(kInitSection), "CurConfig", std::to_string(state.currentConfig)};
}

// Stores the enumerator's own number, which readInitValues compares with 0; the choice survives a
// restart only while Second is 0 and English is not.
void writeLanguage(const AppState& state, ProfileFiles& files, const std::string& path) {
    files.writeValue(path, kInitSection, "VER_SEL",
                     std::to_string(static_cast<int>(state.uiLanguage.load())));
}

} // namespace orbo
