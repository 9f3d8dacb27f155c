#pragma once
// Apply and the macro page's Save write the user macros twice: into the language's macro file and
// into the configuration file. The two files are replaced one after the other, so a crash can
// leave the macro file new and the configuration file old: the macro file then holds the macros
// of a configuration that the configuration file does not name as current, and start-up, which
// takes the macro file's macros over the current configuration's, would copy them over it. Each
// save of the pair therefore carries one generation number into both files, and start-up trusts
// the macro file only when it is no newer than the configuration file.

#include "app/UiLanguage.h"
#include "platform/ProfileFiles.h"

#include <vector>

namespace orbo {

struct AppState;
struct Paths;

// The macros into the language's macro file and `configWrites` into the configuration file, both
// replaced at the end with nothing but the renames between them, the macro file first.
bool writeMacroFilePair(const AppState& state, ProfileFiles& files,
                        std::vector<IniWrite> configWrites);

// Whether the language's macro file was written with the configuration file or before it; false
// when it comes from a save whose configuration file never took its place.
bool macroFileBelongsToConfig(ProfileFiles& files, const Paths& paths, UiLanguage language);

} // namespace orbo
