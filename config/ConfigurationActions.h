#pragma once
// What the common controls do to the configuration as a whole, apart from the window: the window
// shows the dialogs, refreshes the macro list when the macro page shows, and repaints.

#include "app/UiLanguage.h"

#include <functional>
#include <string>

namespace orbo {

class Dialogs;
class ProfileFiles;
class ProgramProfiles;
class RepaintRequester;
class SystemSettings;
struct AppState;

// Makes configuration k (1..5) current; nothing reaches the mouse until Apply.
void chooseConfiguration(AppState& state, ProfileFiles& files, Dialogs& dialogs, int k);

// Before hiding to the tray: the profile and macros become the copy last applied to the mouse,
// keeping the current DPI level, so the player works from what the mouse actually holds.
void reloadAppliedProfile(AppState& state, ProfileFiles& files, Dialogs& dialogs);

// The exchange section of a file the user chose; imported profiles are not saved or sent. A file
// whose exchange section holds no profile is named in a message and changes nothing.
void importProfile(AppState& state, ProfileFiles& files, Dialogs& dialogs, const std::string& path);
void exportProfile(const AppState& state, ProfileFiles& files, const std::string& path);

// Asks first; on OK rewrites the profile keys of configurations 1..5 from the built-in defaults
// and the templates, reloads the current configuration and applies it. `beforeApply` runs between
// the reload and the apply (the window refreshes its macro page there). Returns whether it ran.
bool resetToDefaults(AppState& state, ProfileFiles& files, Dialogs& dialogs,
                     SystemSettings& settings, RepaintRequester& repaint, ProgramProfiles& programs,
                     const std::function<void()>& beforeApply = {});

// A language switch, in its order: setLanguage records the language, the window reloads its skin
// layouts, loadLanguageMacros reads the language's macro file, the window reloads its menus.
// Start-up calls loadLanguageMacros too, after loading the current configuration. The macro file
// takes the place of the shown configuration's macros only when it holds that configuration's (see
// MacroFilePair.h); otherwise they stay, so that no configuration shows, saves or plays another's
// macros.
void setLanguage(AppState& state, ProfileFiles& files, UiLanguage language);
void loadLanguageMacros(AppState& state, ProfileFiles& files, Dialogs& dialogs);

// The mouse changed the DPI level itself (a DPI button was pressed): follow it and remember it for
// the configuration, and have the window drawn again. Called from the player thread; a level the
// profile has not is ignored.
void followDeviceDpiLevel(AppState& state, ProfileFiles& files, RepaintRequester& repaint,
                          int level);

} // namespace orbo
