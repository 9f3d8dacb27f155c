#include "config/ApplyProfile.h"

#include "app/AppState.h"
#include "config/ConfigFile.h"
#include "config/MacroFilePair.h"
#include "config/SettingsReports.h"
#include "device/ReportTransport.h"
#include "platform/ProgramProfiles.h"
#include "platform/Repaint.h"
#include "platform/SystemSettings.h"

#include <algorithm>
#include <iterator>

namespace orbo {

void sendToMouse(AppState& state, const Profile& profile) {
    for (int slot = 0; slot < kButtonSlots; ++slot)
        state.dpiButton[slot] = buttonFunctionInfo(profile.buttonFunction[slot]).dpiFollowing;
    for (const SettingsReport& report : settingsReports(profile))
        SendFeatureReport(state.deviceLink, [&](std::span<std::uint8_t, reportBufferSize> bytes) {
            std::copy_n(report.bytes.begin(), report.length, bytes.begin());
        });
}

std::optional<FailedSave> applyProfile(AppState& state, ProfileFiles& files,
                                       SystemSettings& settings, RepaintRequester& repaint,
                                       ProgramProfiles* programs) {
    std::optional<FailedSave> failed;
    // The macro file, the current configuration's number and the copy being applied, as a pair
    // that a crash cannot leave half written.
    std::vector<IniWrite> configWrites{currentConfigWrite(state)};
    std::vector<IniWrite> applied = savedProfileWrites(state, kAppliedConfig, WithMacros::Yes);
    configWrites.insert(configWrites.end(), std::make_move_iterator(applied.begin()),
                        std::make_move_iterator(applied.end()));
    const std::string& configPath = state.paths.configPath;
    if (!writeMacroFilePair(state, files, std::move(configWrites)))
        failed = FailedSave{configPath + "\n" + state.paths.langMacroFile(state.uiLanguage.load()),
                            files.lastFailure()};

    sendToMouse(state, state.profile);
    repaint.requestRepaint();

    // Only a setting that can be read is changed: one that cannot is not ours to guess at.
    if (settings.pointerSpeed())
        settings.setPointerSpeed(systemPointerSpeed(state.profile.pointerSpeed));
    if (settings.wheelScrollLines())
        settings.setWheelScrollLines(systemWheelLines(state.profile.wheelSpeed));

    if (!saveProfile(state, files, configPath, state.currentConfig, WithMacros::Yes) && !failed)
        failed = FailedSave{configPath, files.lastFailure()};
    // A program's window in front takes its configuration back at once.
    if (programs != nullptr)
        programs->applied();
    return failed;
}

} // namespace orbo
