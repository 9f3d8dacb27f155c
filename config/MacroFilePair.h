#pragma once
// Apply and the macro page's Save write the user macros twice: into the language's macro file and
// into the configuration file. The two files are replaced one after the other, the configuration
// file first, so a crash between them can only leave the macro file older than the configuration
// file: it then holds the macros of an earlier save, which the configuration file keeps in that
// save's own section, while start-up, which takes the macro file's macros over the current
// configuration's, would copy them over the newer ones. Each save of the pair therefore carries
// one generation number into both files, and the macro file is distrusted only when the
// configuration file carries a newer generation of its own. A configuration file without one (the
// shipped file, one written before generations were kept, one restored from a backup older than
// the macro file) never makes the macro file distrusted, so no start drops what it holds.
//
// The macro file also names the configuration it was saved for, since Save writes it for a
// configuration that is not the current one: it is taken over another configuration's macros
// neither at start-up nor on a language switch. A file that names none was written by an Apply
// of the configuration that the configuration file names as current.

#include "base/UiLanguage.h"
#include "platform/ProfileFiles.h"

#include <vector>

namespace orbo {

struct AppState;
struct Paths;

// The macros into the language's macro file and `configWrites` into the configuration file, both
// replaced at the end with nothing but the renames between them, the configuration file first.
bool writeMacroFilePair(const AppState& state, ProfileFiles& files,
                        std::vector<IniWrite> configWrites);

// Whether the language's macro file holds configuration `config`'s macros as the last complete
// save left them; false when it was saved for another configuration, or comes from a save whose
// macro file never took its place.
bool macroFileHoldsConfiguration(ProfileFiles& files, const Paths& paths, UiLanguage language,
                                 int config);

} // namespace orbo
