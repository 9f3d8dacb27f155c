#pragma once
// The main window: the program's real start-up, the skinned pages, the common controls, the tray
// icon and the program's end. It owns no window of its own: the platform's WindowHost shows it
// and hands it the window's events.

#include "config/LightingPreview.h"
#include "macros/MacroPage.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/Tray.h"
#include "platform/WindowHost.h"
#include "ui/menus/COrboMenu.h"
#include "ui/pages/PageHits.h"
#include "ui/render/MainRegions.h"
#include "ui/skin/Skin.h"

#include <functional>
#include <string>

namespace orbo {

struct AppState;
struct DeviceChange;

// System commands of the window menu and the window's own buttons.
enum class SysCommand { About, Minimise, Restore, Close };

class CORBO_GMouseDlg : public WindowClient, public TrayClient {
public:
    // `startWorkers` starts the input listener and the function player; `commandLine` is the
    // program's whole command line.
    CORBO_GMouseDlg(AppState& state, const Platform& platform, std::function<void()> startWorkers,
                    std::string commandLine);

    // The start-up sequence. False when the program ended during it (mouse absent, skin
    // missing): the window is then never shown.
    bool onInitDialog();

    // The single exit: the tray icon goes, the mouse is told the driver exits, the loop ends.
    void ShutdownDriver();
    void HideToTray();
    void ShowAndRestore();
    void AddTrayIcon();
    void RemoveTrayIcon();

    // Menu commands: "Exit Driver", "Show Window".
    void onCommand(int command);
    void onSysCommand(SysCommand command);
    // A request to close the program from outside (session end, termination signal).
    void onClose();
    void onPowerBroadcast();
    // On the UI thread.
    void onDeviceChange(const DeviceChange& change);

    bool ended() const { return ended_; }
    const Skin& skin() const { return skin_; }
    const MainRegions& regions() const { return regions_; }
    const COrboMenu& trayMenu() const { return trayMenu_; }
    MacroPage& macroPage() { return macroPage_; }

    void onPaint(Canvas& canvas) override;
    void onPointerMove(Point point) override;
    void onLeftDown(Point point) override;
    void onLeftUp(Point point) override;
    void onWindowMenu(Point screenPoint) override;
    void onCloseButton() override;
    void onFirstShow() override;

    void onTrayNotify(int id, TrayMouse event) override;

private:
    void onCommonControl(int id);
    void enterPage(SkinPage page);
    void destroyMacroPageControls();
    void loadSkins();
    void loadMenus();
    void repaint();
    int ledMode() const;
    std::string slotName(int slot) const;

    AppState& state_;
    Platform platform_;
    std::function<void()> startWorkers_;
    std::string commandLine_;
    Skin skin_;
    MainRegions regions_;
    COrboMenu trayMenu_;
    COrboMenu windowMenu_;
    LightingPreview preview_;
    MacroPage macroPage_;
    bool startMinimised_ = false;
    bool ended_ = false;
};

} // namespace orbo
