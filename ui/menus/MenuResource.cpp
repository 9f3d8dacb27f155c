#include "ui/menus/MenuResource.h"

namespace orbo {

MenuResource trayMenuResource(int uiLanguage) {
    // The trailing blanks of the second-language item widen its popup; they are part of the text.
    if (uiLanguage == 0)
        return {"Tray",
                -1,
                {{"ウィンドウを開く    ", CMD_SHOW_WINDOW, {}}, {"終了", CMD_EXIT_DRIVER, {}}}};
    return {
        "Tray", -1, {{"Show Window", CMD_SHOW_WINDOW, {}}, {"Exit Driver", CMD_EXIT_DRIVER, {}}}};
}

MenuResource windowMenuResource() {
    return {"Window",
            -1,
            {{"Minimize", CMD_MINIMISE, {}},
             {"Close", CMD_CLOSE, {}},
             {"", 0, {}},
             {"About ORBO_GMouse...", CMD_ABOUT, {}}}};
}

} // namespace orbo
