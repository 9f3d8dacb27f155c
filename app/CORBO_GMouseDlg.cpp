#include "app/CORBO_GMouseDlg.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/CommandLine.h"
#include "app/FileFailureText.h"
#include "app/MissingImages.h"
#include "app/MouseAccess.h"
#include "config/ApplyProfile.h"
#include "config/ColourPage.h"
#include "config/ConfigFile.h"
#include "config/ConfigurationActions.h"
#include "config/SettingsControls.h"
#include "device/ButtonFunctions.h"
#include "device/DeviceLink.h"
#include "device/ReportTransport.h"
#include "device/Workers.h"
#include "macros/MacroFile.h"
#include "macros/MacroName.h"
#include "platform/PopupMenus.h"
#include "platform/PowerEvents.h"
#include "platform/ProgramProfiles.h"
#include "ui/menus/MenuResource.h"
#include "ui/pages/PageFonts.h"
#include "ui/pages/PagePainter.h"
#include "ui/skin/SkinLoaders.h"

#include <chrono>
#include <thread>

namespace orbo {
namespace {

constexpr auto MOUSE_SETTLE_TIME = std::chrono::milliseconds(5);

} // namespace

CORBO_GMouseDlg::CORBO_GMouseDlg(AppState& state, const Platform& platform,
                                 WorkerStarter startWorkers, std::string commandLine)
    : state_(state), platform_(platform), startWorkers_(std::move(startWorkers)),
      commandLine_(std::move(commandLine)),
      preview_(*platform.window, state.profile, state.pages),
      rapidFire_(state.profile, skin_, *platform.window,
                 [this] { repaintHotLayers({HotLayer::Advanced}); }),
      macroPage_(state, platform),
      navigator_(
          state, *platform.window, skin_, picker_, rapidFire_,
          {.page = [this] { return pageNow(); },
           .press = [this](const PressAction& action, Point point) { runPress(action, point); },
           .releaseCommonControl = [this](int id) { onCommonControl(id); },
           .focusMoved = [this] { repaintHotLayers({HotLayer::Main}); }}) {}

CORBO_GMouseDlg::~CORBO_GMouseDlg() {
    // The watcher's callback captures this window. An empty one replaces it, and the flag leaves
    // the watcher alone when start-up ended before discovery.
    if (watchingDevice_)
        platform_.hid->watchDeviceChanges({});
}

bool CORBO_GMouseDlg::onInitDialog() {
    platform_.window->setClient(this);
    platform_.tray->setClient(this);
    platform_.window->setChildClient(&macroPage_);
    if (startWorkers_)
        workers_ = startWorkers_();

    readInitValues(state_, *platform_.files, state_.paths.configPath);
    platform_.dialogs->useLanguage(state_.uiLanguage.load());
    loadProfile(state_, *platform_.files, *platform_.dialogs, state_.paths.configPath,
                state_.currentConfig, LoadFrom::Configuration);
    if (startupEnded())
        return false;
    platform_.window->setTitle(std::string(MAIN_WINDOW_TITLE));
    loadSkins();
    if (startupEnded())
        return false;

    regions_ = buildMainRegions(*platform_.images, state_.paths.skinsDir, skin_);
    tellMissingSkinImages(*platform_.images, *platform_.dialogs, state_.paths.skinsDir, regions_,
                          state_.uiLanguage.load());
    if (startupEnded()) // the program was told to end while the message showed
        return false;
    platform_.window->setShape(regions_.windowSize, regions_.windowRegion.rects());

    loadLanguageMacros(state_, *platform_.files, *platform_.dialogs);
    readMacroFile(*platform_.files, platform_.dialogs.get(), state_.paths.constMacroFile(),
                  MacroFileSection, state_.constantMacros, state_.uiLanguage.load());
    macroPage_.initEventListLine();
    loadMenus();
    // A close request may have come while a message box above ran its own loop.
    if (startupEnded())
        return false;

    watchingDevice_ = true;
    if (!DiscoverDevice(state_.deviceLink, *platform_.hid, [this](const DeviceChange& change) {
            platform_.window->post([this, change] { onDeviceChange(change); });
        })) {
        const bool refused = mouseWithoutAccess(*platform_.hid);
        platform_.dialogs->messageBox(
            std::string(mouseMissingText(*platform_.hid, state_.uiLanguage)), MessageBoxStyle::Ok);
        ShutdownDriver({refused ? EndReason::MouseRefused : EndReason::MouseAbsent, {}});
        return false;
    }
    // The mouse takes a moment after its collections open (the walk ends on the last one) before
    // it accepts settings; the icon, which nobody sees before the window shows, is looked up
    // meanwhile.
    const auto mouseSettled = std::chrono::steady_clock::now() + MOUSE_SETTLE_TIME;
    platform_.window->setAppIcon();
    std::this_thread::sleep_until(mouseSettled);
    if (startupEnded())
        return false;
    applyProfile(state_, *platform_.files, *platform_.settings, *platform_.repaint,
                 platform_.programs.get());
    const bool inTray = AddTrayIcon();
    startMinimised_ = asksToStartMinimised(commandLine_);

    platform_.power->subscribe([this] { onPowerBroadcast(); });
    // A start with "-HIDE" (at login, or when the mouse is plugged in) stays in the notification
    // area until the user asks for the window; a desktop without one gets it minimised instead.
    if (startMinimised_ && inTray)
        startMinimised_ = false;
    else
        platform_.window->show();
    return true;
}

// onClose goes through ShutdownDriver, which sets ended_, so the result is already true for the
// request just found. Once the program has ended, the request is not acted on again.
bool CORBO_GMouseDlg::startupEnded() {
    if (!ended_ && platform_.window->endRequested())
        onClose();
    return ended_;
}

void CORBO_GMouseDlg::loadSkins() {
    ProfileFiles& layoutFiles = *platform_.layoutFiles;
    SkinReader reader{layoutFiles, *platform_.dialogs, [this, &layoutFiles](const std::string& file) {
                          // Looked at again at once: the reason is this thread's last look.
                          if (layoutFiles.fileExists(file) && !layoutFiles.fileReadable(file))
                              ShutdownDriver({EndReason::SkinFileUnreadable,
                                              fileWithFailure(file, layoutFiles.lastFailure(),
                                                              UiLanguage::English)});
                          else
                              ShutdownDriver({EndReason::SkinFileMissing, file});
                      }};
    const SkinSource source{reader, state_.paths.skinsDir, state_.uiLanguage.load()};
    loadMainSkin(source, skin_);
    loadColourSkin(source, skin_);
    loadAdvancedSkin(source, skin_);
    loadWarningSkin(source, skin_);
}

void CORBO_GMouseDlg::loadMenus() {
    const UiLanguage language = state_.uiLanguage.load();
    trayMenu_.load(trayMenuResource(language), uiFont(language));
    windowMenu_.load(windowMenuResource(language), TEXT_FONT);
    macroPage_.loadMenu(language, uiFont(language));
}

void CORBO_GMouseDlg::ShutdownDriver(ProgramEnd end) {
    RemoveTrayIcon();
    // A mouse that was unplugged is sent no exit report; its workers end with the window.
    const bool mouseThere = end.reason != EndReason::Unplugged;
    // The exit report must be the last report the mouse receives.
    if (mouseThere)
        workers_.reset();
    // A second exit (a skin file missing at every entry read) must not tell the mouse again,
    // nor replace the first reason.
    if (!ended_) {
        if (mouseThere)
            SendDriverExit(state_.deviceLink);
        end_ = std::move(end);
    }
    ended_ = true;
    platform_.window->endModal(exitStatus(end_.reason));
}

bool CORBO_GMouseDlg::AddTrayIcon() {
    return platform_.tray->add(TRAY_ICON_ID, std::string(MAIN_WINDOW_TITLE));
}

void CORBO_GMouseDlg::RemoveTrayIcon() {
    platform_.tray->remove(TRAY_ICON_ID);
}

// The picker is a popup apart from the window and would not go with it, so it is closed first.
void CORBO_GMouseDlg::HideToTray() {
    picker_.closeFunctionPicker();
    // Nobody sees the preview in the tray; it goes on where it was when the window comes back.
    preview_.pause();
    platform_.window->minimise();
    platform_.window->hide();
    AddTrayIcon();
}

// Undoes HideToTray in reverse: shown, then restored. The preview starts again just for the Colour
// page, as enterPage keeps it paused on the others.
void CORBO_GMouseDlg::ShowAndRestore() {
    platform_.window->show();
    platform_.window->restore();
    if (state_.pages.currentPage == SkinPage::Colour)
        preview_.start();
}

void CORBO_GMouseDlg::onCommand(int command) {
    if (command == CMD_EXIT_DRIVER)
        ShutdownDriver();
    else if (command == CMD_SHOW_WINDOW)
        ShowAndRestore();
    else if (command == CMD_PROGRAM_PROFILES)
        platform_.programs->showDialog();
}

void CORBO_GMouseDlg::onSysCommand(SysCommand command) {
    switch (command) {
    case SysCommand::About:
        platform_.dialogs->aboutBox(std::string(ABOUT_TITLE), std::string(ABOUT_TEXT));
        break;
    case SysCommand::Minimise:
        picker_.closeFunctionPicker();
        platform_.window->minimise();
        break;
    case SysCommand::Restore:
        platform_.window->restore();
        break;
    // Closing from the window or its menu keeps the program running in the tray. The real end
    // comes from the tray menu's exit command or from onClose.
    case SysCommand::Close:
        HideToTray();
        break;
    }
}

void CORBO_GMouseDlg::onClose() {
    ShutdownDriver({EndReason::CloseRequest, {}});
}

void CORBO_GMouseDlg::onPowerBroadcast() {
    applyShown();
}

void CORBO_GMouseDlg::onDeviceChange(const DeviceChange& change) {
    if (ended_ || !HandleDeviceChange(state_.deviceLink, change))
        return;
    ShutdownDriver({EndReason::Unplugged, {}});
}

void CORBO_GMouseDlg::onWindowMenu(Point screenPoint) {
    const int command = platform_.menus->track(windowMenu_, 0, screenPoint);
    if (command == CMD_ABOUT)
        onSysCommand(SysCommand::About);
    else if (command == CMD_MINIMISE)
        onSysCommand(SysCommand::Minimise);
    else if (command == CMD_CLOSE)
        onSysCommand(SysCommand::Close);
    else if (command == CMD_PROGRAM_PROFILES)
        onCommand(command);
}

void CORBO_GMouseDlg::onCloseButton() {
    onSysCommand(SysCommand::Close);
}

void CORBO_GMouseDlg::onFirstShow() {
    // Cleared before minimising, so that showing the window later does not minimise it again.
    if (startMinimised_) {
        startMinimised_ = false;
        platform_.window->minimise();
    }
}

void CORBO_GMouseDlg::onTrayNotify(int id, TrayMouse event) {
    if (id != TRAY_ICON_ID)
        return;
    if (event == TrayMouse::LeftDoubleClick) {
        ShowAndRestore();
    } else if (event == TrayMouse::RightUp) {
        // The tray event carries no position, so the menu opens where the pointer is now.
        const Point at = platform_.menus->cursorPosition();
        onCommand(platform_.menus->track(trayMenu_, 0, at));
    }
}

void CORBO_GMouseDlg::repaint() {
    platform_.window->invalidate();
}

int CORBO_GMouseDlg::ledMode() const {
    return state_.profile.ledMode.load();
}

std::string CORBO_GMouseDlg::slotName(int slot) const {
    const int code = state_.profile.buttonFunction[slot];
    if (code >= 0 && code <= commandShellFunction)
        return skin_.functionNames[code];
    const int macro = code - firstUserMacroFunction;
    if (macro >= 0 && macro < static_cast<int>(MacroSet::capacity))
        return macroName(state_.macroSet.snapshot(macro));
    return {};
}

std::array<std::string, kButtonSlots> CORBO_GMouseDlg::slotNames() const {
    std::array<std::string, kButtonSlots> names;
    for (int slot = 0; slot < static_cast<int>(names.size()); ++slot)
        names[slot] = slotName(slot);
    return names;
}

PageSnapshot CORBO_GMouseDlg::pageNow() const {
    PageSnapshot page{state_.pages, skin_, state_.paths.skinsDir, regions_.windowSize};
    page.currentConfig = state_.currentConfig;
    page.uiLanguage = state_.uiLanguage.load();
    page.slotNames = slotNames();
    page.profile = state_.profile;
    page.preview = {preview_.dark(), preview_.colour()};
    // The open picker's label stays lit while the pointer is over the picker, off the window;
    // over the window only the hovered box's label is lit.
    page.openPickerSlot = pointerOnWindow_ ? -1 : picker_.openSlot();
    page.recording = state_.recording;
    page.selectedMacroMode = state_.macroSet.snapshot(state_.macroSet.selectedMacro()).mode;
    const EditBox* count = platform_.window->editBox(ChildControl::RepeatBox);
    page.repeatBoxEnabled = count == nullptr || count->isEnabled();
    return page;
}

void CORBO_GMouseDlg::onPaint(Canvas& canvas) {
    paintPage(canvas, pageNow());
}

void CORBO_GMouseDlg::onPointerMove(Point point) {
    if (state_.pages.mouseDown != 0 && picker_.takeGrabbedMove(onScreen(point))) {
        onPointerLeave();
        return;
    }
    // Moves come only over the window, except while the button pressed on it is held.
    followPointerOnWindow(state_.pages.mouseDown == 0 || regions_.windowRegion.contains(point));
    repaintHotLayers(trackPointer(state_.pages, point, skin_, ledMode()));
    followToolTip(toolTipAt(state_.pages, skin_, point, state_.uiLanguage.load()));
    if (state_.pages.mouseDown != 0 && state_.pages.currentPage == SkinPage::Advanced)
        rapidFire_.onMove(point, state_.pages.advHotId);
}

void CORBO_GMouseDlg::onPointerLeave() {
    followPointerOnWindow(false);
    followToolTip({});
    repaintHotLayers(leavePointer(state_.pages));
}

void CORBO_GMouseDlg::followToolTip(const ToolTip& tip) {
    if (tip == toolTip_)
        return;
    toolTip_ = tip;
    platform_.window->setToolTip(tip.text, tip.area);
}

Point CORBO_GMouseDlg::onScreen(Point point) const {
    const Point origin = platform_.popups->mainWindowOrigin();
    return {origin.x + point.x, origin.y + point.y};
}

// The flag affects the painting through the open picker's label alone, so without an open picker
// no repaint is needed.
void CORBO_GMouseDlg::followPointerOnWindow(bool onWindow) {
    if (onWindow == pointerOnWindow_)
        return;
    pointerOnWindow_ = onWindow;
    if (picker_.openSlot() >= 0)
        repaint();
}

// The layer's value is not looked at: each entry causes one immediate repaint, and an empty list
// causes none.
void CORBO_GMouseDlg::repaintHotLayers(const std::vector<HotLayer>& changed) {
    // One repaint at once for each layer whose hot spot changed, not one for the move: the layer
    // only says that its highlight moved, and the paint is the same whichever it is. A move that
    // changes the main and the colour page's hot spots so paints twice, as the window always has.
    for ([[maybe_unused]] HotLayer layer : changed) {
        // The macro page's controls are cut out of its repaint region so they are not drawn over.
        if (state_.pages.currentPage == SkinPage::Advanced)
            platform_.window->invalidateRects(regions_.repaintRegion.rects());
        else
            platform_.window->invalidate();
        platform_.window->updateNow();
    }
}

// What was pressed comes from the hot ids the last move left, not from the point, which serves for
// moving the window and setting the slider. With nothing hot, mouseDown stays as it was and the
// release is not offered to the picker.
void CORBO_GMouseDlg::onLeftDown(Point point) {
    PageState& pages = state_.pages;
    pages.focusVisible = false;
    if (pages.mainHotId != NO_HIT || pages.colourHotId != NO_HIT || pages.advHotId != NO_HIT) {
        pages.mouseDown = 1;
        platform_.window->invalidate();
    }
    if (pages.currentPage == SkinPage::Main)
        picker_.closeFunctionPicker();
    // Any earlier hold ends before runPress may begin a new one.
    rapidFire_.onRelease();
    runPress(pressAction(pages), point);
}

void CORBO_GMouseDlg::runPress(const PressAction& action, Point point) {
    switch (action.kind) {
    case PressAction::EnterPage:
        enterPage(action.page);
        break;
    case PressAction::OpenPicker:
        picker_.openFunctionPicker(action.value);
        break;
    case PressAction::MoveWindow:
        platform_.window->startMove(point);
        break;
    case PressAction::MainSettings:
        onMainPageSettingsClick(state_.profile, *platform_.dialogs, action.value);
        repaint();
        break;
    case PressAction::AdvancedSettings:
        // The click changes the setting once; onPress then starts the hold that lets plus and
        // minus repeat until onRelease.
        onAdvancedPageSettingsClick(state_.profile, skin_, action.value, point.x);
        rapidFire_.onPress(action.value);
        repaint();
        break;
    case PressAction::ColourSettings:
        onColourPageClick(state_.profile, action.value);
        repaint();
        break;
    case PressAction::MacroButton:
        macroPage_.onButton(action.value);
        break;
    case PressAction::Nothing:
        break;
    }
}

void CORBO_GMouseDlg::onLeftUp(Point point) {
    // Read before mouseDown is cleared; the picker takes a release only from a press that began on
    // this window.
    const bool pressedHere = state_.pages.mouseDown != 0;
    state_.pages.mouseDown = 0;
    rapidFire_.onRelease();
    platform_.window->invalidate();
    // A press on a function box, dragged onto its picker: the release chooses there.
    if (pressedHere && picker_.takeGrabbedRelease(onScreen(point)))
        return;
    // The common controls act on the release, with the id that is hot by then, unlike the page
    // controls, which act on the press.
    onCommonControl(state_.pages.mainHotId);
}

void CORBO_GMouseDlg::onPressTakenAway() {
    // The colour chooser, a message box, a file dialog or the warning ran from the press.
    state_.pages.mouseDown = 0;
    rapidFire_.onRelease();
    platform_.window->invalidate();
}

bool CORBO_GMouseDlg::onKey(Key key) {
    return navigator_.onKey(key);
}

std::vector<AccessControl> CORBO_GMouseDlg::accessControls() const {
    return navigator_.accessControls();
}

void CORBO_GMouseDlg::onAccessAction(std::size_t index, AccessAction action) {
    if (!ended_)
        navigator_.onAccessAction(index, action);
}

void CORBO_GMouseDlg::destroyMacroPageControls() {
    for (ChildControl control : {ChildControl::RepeatBox, ChildControl::NameBox,
                                 ChildControl::MacroList, ChildControl::EventList})
        platform_.window->destroyChild(control);
}

void CORBO_GMouseDlg::enterPage(SkinPage page) {
    const bool leavingAdvanced = state_.pages.currentPage == SkinPage::Advanced;
    // The page's controls go: a delay being typed is kept.
    if (leavingAdvanced)
        macroPage_.endDelayEdit();
    if (state_.pages.currentPage == SkinPage::Colour)
        preview_.pause();
    state_.pages.currentPage = page;
    if (page == SkinPage::Colour)
        preview_.start();
    if (page == SkinPage::Advanced) {
        platform_.window->invalidateRects(regions_.repaintRegion.rects());
        const FontSpec& font = uiFont(state_.uiLanguage.load());
        platform_.window->createChild(ChildControl::RepeatBox, skin_.repeatBoxRect, font);
        platform_.window->createChild(ChildControl::NameBox, skin_.nameBoxRect, font);
        platform_.window->createChild(ChildControl::MacroList, skin_.macroListRect, font);
        platform_.window->createChild(ChildControl::EventList, skin_.eventListRect, font);
        platform_.window->updateNow();
        macroPage_.refreshMacroList();
        platform_.window->updateNow();
        return;
    }
    if (leavingAdvanced)
        destroyMacroPageControls();
    platform_.window->invalidate();
}

} // namespace orbo
