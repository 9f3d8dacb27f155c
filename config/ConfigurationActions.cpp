#include "config/ConfigurationActions.h"

#include "app/AppState.h"
#include "config/ApplyProfile.h"
#include "config/ConfigFile.h"
#include "config/MacroFilePair.h"
#include "macros/MacroFile.h"
#include "platform/Dialogs.h"
#include "platform/Repaint.h"

namespace orbo {

void chooseConfiguration(AppState& state, ProfileFiles& files, Dialogs& dialogs, int k) {
    if (k < 1 || k > kUserConfigs)
        return;
    state.currentConfig = k;
    loadProfile(state, files, dialogs, state.paths.configPath, k, LoadFrom::Configuration);
}

void reloadAppliedProfile(AppState& state, ProfileFiles& files, Dialogs& dialogs) {
    const int level = state.profile.dpiLevel;
    saveDpiLevel(state, files, state.paths.configPath, kAppliedConfig);
    loadProfile(state, files, dialogs, state.paths.configPath, kAppliedConfig,
                LoadFrom::Configuration);
    // The load moves an active level that the applied copy has disabled; this reload keeps it,
    // as the file now holds it.
    state.profile.dpiLevel = level;
}

void importProfile(AppState& state, ProfileFiles& files, Dialogs& dialogs,
                   const std::string& path) {
    Profile imported;
    if (!readProfileSection(files, path, configSectionName(kExchangeConfig), imported)) {
        constexpr TextPair noProfile{"This file holds no exported profile; nothing was imported.",
                                     "このファイルにはエクスポートされたプロファイルがありません。"
                                     "何も読み込みませんでした。"};
        dialogs.messageBox(path + "\n" + std::string(noProfile.in(state.uiLanguage)),
                           MessageBoxStyle::Ok);
        return;
    }
    loadProfile(state, files, dialogs, path, kExchangeConfig, LoadFrom::Configuration);
}

void exportProfile(const AppState& state, ProfileFiles& files, const std::string& path) {
    saveProfile(state, files, path, kExchangeConfig, WithMacros::Yes);
}

bool resetToDefaults(AppState& state, ProfileFiles& files, Dialogs& dialogs,
                     SystemSettings& settings, RepaintRequester& repaint, ProgramProfiles& programs,
                     const std::function<void()>& beforeApply) {
    const std::string text(TextPair{"Whether to recover", "回復するかどうか"}.in(state.uiLanguage));
    if (dialogs.messageBox(text, MessageBoxStyle::OkCancelQuestion) != MessageBoxResult::Ok)
        return false;
    const std::string& configPath = state.paths.configPath;
    loadBuiltInDefaults(state.profile);
    saveProfile(state, files, configPath, 1, WithMacros::No);
    for (int n = kUserConfigs; n >= 2; --n) {
        loadProfile(state, files, dialogs, configPath, n, LoadFrom::ResetTemplate);
        saveProfile(state, files, configPath, n, WithMacros::No);
    }
    loadProfile(state, files, dialogs, configPath, state.currentConfig, LoadFrom::Configuration);
    if (beforeApply)
        beforeApply();
    applyProfile(state, files, settings, repaint, &programs);
    return true;
}

void setLanguage(AppState& state, ProfileFiles& files, UiLanguage language) {
    state.uiLanguage = language;
    writeLanguage(state, files, state.paths.configPath);
}

void loadLanguageMacros(AppState& state, ProfileFiles& files, Dialogs& dialogs) {
    const UiLanguage language = state.uiLanguage.load();
    if (macroFileHoldsConfiguration(files, state.paths, language, state.currentConfig.load()))
        readMacroFile(files, &dialogs, state.paths.langMacroFile(language), MacroFileSection,
                      state.macroSet, language);
}

void followDeviceDpiLevel(AppState& state, ProfileFiles& files, RepaintRequester& repaint,
                          int level) {
    if (level < 0 || level >= kDpiLevels)
        return;
    state.profile.dpiLevel = level;
    repaint.requestRepaint();
    saveDpiLevel(state, files, state.paths.configPath, state.currentConfig);
}

} // namespace orbo
