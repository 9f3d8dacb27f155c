#pragma once
// The main window: the program's real start-up, the skinned pages, the common controls, the tray
// icon and the program's end. It owns no window of its own: the platform's WindowHost shows it
// and hands it the window's events.

#include "app/ProgramEnd.h"
#include "config/LightingPreview.h"
#include "config/RapidFireHold.h"
#include "macros/MacroPage.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/Tray.h"
#include "platform/WindowHost.h"
#include "ui/menus/COrboMenu.h"
#include "ui/pages/PageHits.h"
#include "ui/pages/PageNavigator.h"
#include "ui/pages/ToolTips.h"
#include "ui/popups/FunctionPicker.h"
#include "ui/render/MainRegions.h"
#include "ui/skin/Skin.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbo {

struct AppState;
struct DeviceChange;
class Workers;

// Starts the input listener and the function player; null where a test runs without them.
using WorkerStarter = std::function<std::unique_ptr<Workers>()>;

// System commands of the window menu and the window's own buttons.
enum class SysCommand { About, Minimise, Restore, Close };

class CORBO_GMouseDlg : public WindowClient, public TrayClient {
public:
    // `commandLine` is the program's whole command line.
    CORBO_GMouseDlg(AppState& state, const Platform& platform, WorkerStarter startWorkers,
                    std::string commandLine);
    // Stops the removal handler first: the HID access and its watcher thread outlive the window.
    ~CORBO_GMouseDlg() override;

    // The start-up sequence. False when the program ended during it (mouse absent, skin
    // missing): the window is then never shown.
    bool onInitDialog();

    // The single exit: the tray icon goes, the workers end (a playing macro with its release),
    // the mouse is told the driver exits, the loop ends. The first end's reason is kept. An
    // unplugged mouse is neither told nor waited for.
    void ShutdownDriver(ProgramEnd end = {});
    void HideToTray();
    void ShowAndRestore();
    // False when the desktop has no notification area.
    bool AddTrayIcon();
    void RemoveTrayIcon();

    // Menu commands: "Exit Driver", "Show Window", "Program Profiles…".
    void onCommand(int command);
    void onSysCommand(SysCommand command);
    // A request to close the program from outside (session end, termination signal).
    void onClose();
    void onPowerBroadcast();
    // `--apply` handed over by a later start: configuration `config`'s button (none for 0) and
    // Apply, as the user's clicks would do them. Returns the lines the command prints.
    std::string applyRequested(int config);
    // On the UI thread.
    void onDeviceChange(const DeviceChange& change);

    bool ended() const { return ended_; }
    // Why the program ended; meaningful once ended() holds.
    const ProgramEnd& programEnd() const { return end_; }
    const Skin& skin() const { return skin_; }
    const MainRegions& regions() const { return regions_; }
    const COrboMenu& trayMenu() const { return trayMenu_; }
    const FunctionPicker& functionPicker() const { return picker_; }
    MacroPage& macroPage() { return macroPage_; }

    void onPaint(Canvas& canvas) override;
    void onPointerMove(Point point) override;
    void onPointerLeave() override;
    void onLeftDown(Point point) override;
    void onLeftUp(Point point) override;
    void onPressTakenAway() override;
    void onWindowMenu(Point screenPoint) override;
    void onCloseButton() override;
    void onFirstShow() override;
    bool onKey(Key key) override;
    std::vector<AccessControl> accessControls() const override;
    void onAccessAction(std::size_t index, AccessAction action) override;

    void onTrayNotify(int id, TrayMouse event) override;

private:
    void onCommonControl(int id);
    // Apply of what the window shows; false when the files did not take it.
    bool applyShown();
    void runPress(const PressAction& action, Point point);
    PageSnapshot pageNow() const;
    std::array<std::string, kButtonSlots> slotNames() const;
    void enterPage(SkinPage page);
    void destroyMacroPageControls();
    // Ends the program when a request to end came during start-up; true once it has ended.
    bool startupEnded();
    void loadSkins();
    void loadMenus();
    void repaint();
    void repaintHotLayers(const std::vector<HotLayer>& changed);
    // Whether the pointer is over the window; while a picker is open its box's label follows.
    void followPointerOnWindow(bool onWindow);
    // The tooltip of what lies under the pointer, told to the window when it changes.
    void followToolTip(const ToolTip& tip);
    // A point of the window on the screen, for the popups.
    Point onScreen(Point point) const;
    int ledMode() const;
    std::string slotName(int slot) const;

    AppState& state_;
    Platform platform_;
    WorkerStarter startWorkers_;
    std::unique_ptr<Workers> workers_;
    bool watchingDevice_ = false;
    std::string commandLine_;
    Skin skin_;
    MainRegions regions_;
    COrboMenu trayMenu_;
    COrboMenu windowMenu_;
    LightingPreview preview_;
    RapidFireHold rapidFire_;
    FunctionPicker picker_{state_, platform_, skin_};
    MacroPage macroPage_;
    PageNavigator navigator_;
    bool pointerOnWindow_ = false;
    ToolTip toolTip_;
    bool startMinimised_ = false;
    bool ended_ = false;
    ProgramEnd end_;
};

} // namespace orbo
