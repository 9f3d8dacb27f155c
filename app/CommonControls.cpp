// The row of controls present on every page, acting on the configuration as a whole.

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/CORBO_GMouseDlg.h"
#include "app/Commands.h"
#include "app/DialogFolder.h"
#include "config/ApplyProfile.h"
#include "config/ConfigFile.h"
#include "config/ConfigurationActions.h"
#include "platform/Shell.h"
#include "platform/SystemSettings.h"
#include "ui/pages/PageFonts.h"
#include "ui/skin/MainEntries.h"

namespace orbo {
namespace {

using namespace mainEntry;

// The dialogs for import and export share this filter, so both list the same kind of file.
const char* const EXCHANGE_FILTER = "All Files(*.ini)|*.ini||";

// The controls that replace the macros in memory, some after a dialog of their own.
bool replacesMacros(int id) {
    // The selectors form one unbroken id range, so two comparisons cover them all.
    return id == HIDE_APPLIED || (id >= FIRST_CONFIG && id <= LAST_CONFIG) || id == IMPORT ||
           id == RESET || id == SECOND_LANGUAGE || id == ENGLISH;
}

} // namespace

// A number from 1 to kUserConfigs first goes through onCommonControl, so the switch ends a
// recording and refreshes the macro list just as a click on the selector does. With another number
// the configuration already shown is applied. applyShown runs while the arguments are evaluated,
// so appliedText describes the state after the apply.
std::string CORBO_GMouseDlg::applyRequested(int config) {
    if (config >= 1 && config <= kUserConfigs)
        onCommonControl(configSelector(config));
    // A failed save is also told in the window's own message.
    return appliedText(state_, *platform_.settings, applyShown());
}

// The repeat box is committed first because applyProfile works from state_, and a number still
// being typed would otherwise be missed. The result is inverted: true here means saved, as
// applyRequested passes it on.
bool CORBO_GMouseDlg::applyShown() {
    macroPage_.commitRepeatBox();
    return !applyProfile(state_, *platform_.files, *platform_.settings, *platform_.repaint,
                         platform_.programs.get());
}

void CORBO_GMouseDlg::onCommonControl(int id) {
    const std::string& configPath = state_.paths.configPath;
    // The window is about to go from under the pointer, so no control may stay marked as hot for
    // its return.
    if (id == HIDE_APPLIED || id == MINIMISE || id == HIDE)
        state_.pages.mainHotId = NO_HIT;
    // A recording ends in the macros it records into, and before a dialog opens: with the
    // keyboard captured nobody could type in it.
    if (replacesMacros(id))
        macroPage_.endRecording();

    switch (id) {
    case SAVE:
        saveProfile(state_, *platform_.files, configPath, state_.currentConfig, WithMacros::Yes);
        repaint();
        break;
    case HIDE_APPLIED:
        // HIDE leaves the state as it is; here the reload comes first, so the window is already
        // back on the reloaded profile when it is hidden.
        reloadAppliedProfile(state_, *platform_.files, *platform_.dialogs);
        HideToTray();
        repaint();
        break;
    case APPLY:
        applyShown();
        break;
    case MINIMISE:
        onSysCommand(SysCommand::Minimise);
        break;
    case HIDE:
        HideToTray();
        break;
    case IMPORT:
        if (auto path = platform_.dialogs->openFile(
                {EXCHANGE_FILTER, "", dialogFolder(state_.paths, *platform_.files)})) {
            // The folder is remembered before the import is tried, so the next dialog opens there
            // whatever becomes of the file.
            rememberDialogFolder(state_.paths, *platform_.files, *path);
            importProfile(state_, *platform_.files, *platform_.dialogs, *path);
            repaint();
        }
        // Runs after a cancelled dialog too, since a recording may have been ended above.
        macroPage_.refreshMacroList();
        break;
    case EXPORT:
        if (auto path = platform_.dialogs->saveFile(
                {EXCHANGE_FILTER, "ini", dialogFolder(state_.paths, *platform_.files), true})) {
            rememberDialogFolder(state_.paths, *platform_.files, *path);
            exportProfile(state_, *platform_.files, *path);
            repaint();
        }
        break;
    case RESET:
        // The callback lets resetToDefaults bring the macro page in line at its own point in the
        // work: the list first, then the repeat box. When it returns false nothing is repainted.
        if (resetToDefaults(state_, *platform_.files, *platform_.dialogs, *platform_.settings,
                            *platform_.repaint, *platform_.programs, [this] {
                                macroPage_.refreshMacroList();
                                macroPage_.commitRepeatBox();
                            }))
            repaint();
        break;
    case SECOND_LANGUAGE:
    case ENGLISH:
        // The language is set before anything else because the dialogs and the font below take it
        // from state_.
        setLanguage(state_, *platform_.files,
                    id == ENGLISH ? UiLanguage::English : UiLanguage::Second);
        platform_.dialogs->useLanguage(state_.uiLanguage.load());
        loadSkins();
        loadLanguageMacros(state_, *platform_.files, *platform_.dialogs);
        macroPage_.refreshMacroList();
        macroPage_.setFont(uiFont(state_.uiLanguage.load()));
        loadMenus();
        platform_.window->setTitle(std::string(MAIN_WINDOW_TITLE));
        repaint();
        break;
    case WEB_PAGE:
        // When no browser opens, the message carries the address so that the user can open it by
        // hand.
        if (!platform_.shell->openUrl(ORBO_WEB_PAGE)) {
            platform_.dialogs->messageBox(std::string(NO_BROWSER.in(state_.uiLanguage.load())) +
                                              "\n" + ORBO_WEB_PAGE,
                                          MessageBoxStyle::Ok);
        }
        break;
    default:
        if (id >= FIRST_CONFIG && id <= LAST_CONFIG) {
            // Configurations count from 1: the selector FIRST_CONFIG gives 1 and FIRST_CONFIG + 2
            // gives 3.
            chooseConfiguration(state_, *platform_.files, *platform_.dialogs,
                                id - FIRST_CONFIG + 1);
            macroPage_.refreshMacroList();
            repaint();
        }
        break;
    }
}

} // namespace orbo
