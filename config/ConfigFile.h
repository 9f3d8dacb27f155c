#pragma once
// The configuration file: the current configuration number and UI language in [Init], one profile
// per section "Config1".."Config7" (6 is the copy last applied, 7 the exchange section of exported
// files), and reset templates "CfgReset2".."CfgReset5" and "CfgReset_EN5". Every value is decimal
// text; a missing key reads as 0.

#include "app/UiLanguage.h"
#include "platform/ProfileFiles.h"

#include <string>
#include <vector>

namespace orbo {

class Dialogs;
struct AppState;
struct Profile;

inline constexpr int kUserConfigs = 5;
inline constexpr int kAppliedConfig = 6;
inline constexpr int kExchangeConfig = 7;

enum class LoadFrom { Configuration, ResetTemplate };
enum class WithMacros { No, Yes };

std::string configSectionName(int n);
// The template of configuration n; the English UI has its own for configuration 5.
std::string templateSectionName(int n, UiLanguage language);

// Fills every field of the profile from the section, cutting each value as the file's readers
// always have (4 characters, 9 for the per-level keys) and keeping the low byte of 8-bit fields.
// Returns false when the section holds none of the profile keys.
bool readProfileSection(ProfileFiles& files, const std::string& path, const std::string& section,
                        Profile& profile);

// The profile's keys in their file order.
std::vector<IniWrite> profileWrites(const std::string& section, const Profile& profile);

// Replaces the current profile with section n (or its reset template) of the file, brought into
// range. A section that holds none of the profile keys loads the built-in defaults instead of a
// profile without a primary click. Loading a configuration also loads the macros stored with it;
// a macro table that cannot be read is told through `dialogs`.
void loadProfile(AppState& state, ProfileFiles& files, Dialogs& dialogs, const std::string& path,
                 int n, LoadFrom from);
// Section n of the file as loadProfile would load it, leaving the current profile as it is.
Profile storedProfile(const AppState& state, ProfileFiles& files, const std::string& path, int n);

// The profile a reset gives configuration n: the built-in defaults for configuration 1, and for
// the others the UI language's template in the file at path, brought into range (the built-in
// defaults where the template holds none of the profile keys).
Profile resetProfile(const AppState& state, ProfileFiles& files, const std::string& path, int n);

// Writes the whole current profile into section "Config" + n in one replacement of the file; the
// macros follow "FIRE_TIME" when asked for. Keys already in the section and not written stay.
// False when the file could not be written.
bool saveProfile(const AppState& state, ProfileFiles& files, const std::string& path, int n,
                 WithMacros macros);
// The keys saveProfile writes, for a caller that saves them in one batch with others.
std::vector<IniWrite> savedProfileWrites(const AppState& state, int n, WithMacros macros);

// The single key "DPI_LEVEL" of section "Config" + n; safe from a worker thread.
void saveDpiLevel(const AppState& state, ProfileFiles& files, const std::string& path, int n);

// At start-up: the configuration number and the UI language from [Init]. A number outside 1..5
// (also a missing file or key) selects configuration 1.
void readInitValues(AppState& state, ProfileFiles& files, const std::string& path);
// "CurConfig", for Apply to save with the files it writes.
IniWrite currentConfigWrite(const AppState& state);
void writeLanguage(const AppState& state, ProfileFiles& files, const std::string& path);

} // namespace orbo
