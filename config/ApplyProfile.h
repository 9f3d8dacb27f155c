#pragma once
// Apply: make the current profile take effect. Saves the macros and the applied copy, sends the
// mouse the settings reports, sets the system pointer speed and wheel lines, and saves the profile
// under its configuration number, so the next start loads it. A window showing the macro page
// commits its repeat box to the selected macro before calling this.

#include "platform/ProfileFiles.h"

#include <optional>
#include <string>

namespace orbo {

class ProgramProfiles;
class RepaintRequester;
class SystemSettings;
struct AppState;
struct Profile;

// The files of a write that failed, one a line, and why.
struct FailedSave {
    std::string paths;
    FileFailure failure;
};

// Nothing when every file was saved; otherwise the first write that failed. The reports and the
// desktop settings go out either way. `programs` is told of the Apply where the window runs
// program profiles; the command line's apply runs none and passes nothing.
std::optional<FailedSave> applyProfile(AppState& state, ProfileFiles& files,
                                       SystemSettings& settings, RepaintRequester& repaint,
                                       ProgramProfiles* programs);

// The settings reports of the profile, in Apply's order, and which buttons then change the DPI
// level in the mouse. Writes no file.
void sendToMouse(AppState& state, const Profile& profile);

} // namespace orbo
