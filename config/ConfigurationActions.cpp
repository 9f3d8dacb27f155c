#include "config/ConfigurationActions.h"

#include "app/AppState.h"
#include "config/ApplyProfile.h"
#include "config/ConfigFile.h"
#include "config/MacroFilePair.h"
#include "macros/MacroFile.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/Repaint.h"

namespace orbo {

void chooseConfiguration(AppState& state, const Platform& platform, int k) {
    if (k < 1 || k > kUserConfigs)
        return;
    state.currentConfig = k;
    loadProfile(state, platform, state.paths.configPath, k, LoadFrom::Configuration);
}

void reloadAppliedProfile(AppState& state, const Platform& platform) {
    const int level = state.profile.dpiLevel;
    saveDpiLevel(state, *platform.files, state.paths.configPath, kAppliedConfig);
    loadProfile(state, platform, state.paths.configPath, kAppliedConfig, LoadFrom::Configuration);
    // The load moves an active level that the applied copy has disabled; this reload keeps it,
    // as the file now holds it.
    state.profile.dpiLevel = level;
}

void importProfile(AppState& state, const Platform& platform, const std::string& path) {
    Profile imported;
    if (!readProfileSection(*platform.files, path, configSectionName(kExchangeConfig), imported)) {
        constexpr TextPair noProfile{"This file holds no exported profile; nothing was imported.",
                                     "このファイルにはエクスポートされたプロファイルがありません。"
                                     "何も読み込みませんでした。"};
        platform.dialogs->messageBox(path + "\n" + std::string(noProfile.in(state.uiLanguage)),
                                     MessageBoxStyle::Ok);
        return;
    }
    loadProfile(state, platform, path, kExchangeConfig, LoadFrom::Configuration);
}

void exportProfile(const AppState& state, const Platform& platform, const std::string& path) {
    saveProfile(state, platform, path, kExchangeConfig, WithMacros::Yes);
}

bool resetToDefaults(AppState& state, const Platform& platform,
                     const std::function<void()>& beforeApply) {
    const std::string text(TextPair{"Whether to recover", "回復するかどうか"}.in(state.uiLanguage));
    if (platform.dialogs->messageBox(text, MessageBoxStyle::OkCancelQuestion) !=
        MessageBoxResult::Ok)
        return false;
    const std::string& configPath = state.paths.configPath;
    loadBuiltInDefaults(state.profile);
    saveProfile(state, platform, configPath, 1, WithMacros::No);
    for (int n = kUserConfigs; n >= 2; --n) {
        loadProfile(state, platform, configPath, n, LoadFrom::ResetTemplate);
        saveProfile(state, platform, configPath, n, WithMacros::No);
    }
    loadProfile(state, platform, configPath, state.currentConfig, LoadFrom::Configuration);
    if (beforeApply)
        beforeApply();
    applyProfile(state, platform);
    return true;
}

void setLanguage(AppState& state, const Platform& platform, UiLanguage language) {
    state.uiLanguage = language;
    writeLanguage(state, *platform.files, state.paths.configPath);
}

void loadLanguageMacros(AppState& state, const Platform& platform) {
    const UiLanguage language = state.uiLanguage.load();
    if (macroFileHoldsConfiguration(*platform.files, state.paths, language,
                                    state.currentConfig.load()))
        readMacroFile(*platform.files, platform.dialogs, state.paths.langMacroFile(language),
                      MacroFileSection, state.macroSet, language);
}

void followDeviceDpiLevel(AppState& state, const Platform& platform, int level) {
    if (level < 0 || level >= kDpiLevels)
        return;
    state.profile.dpiLevel = level;
    platform.repaint->requestRepaint();
    saveDpiLevel(state, *platform.files, state.paths.configPath, state.currentConfig);
}

} // namespace orbo
