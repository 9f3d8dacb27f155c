#pragma once
// The one process-wide state record. The application creates it and hands it to its parts; tests
// make their own. Worker threads read it directly, so members they share say how they are guarded.

#include "app/Paths.h"
#include "base/SharedWord.h"
#include "base/UiLanguage.h"
#include "config/Profile.h"
#include "device/DeviceLink.h"
#include "device/HandOver.h"
#include "macros/EventList.h"
#include "macros/MacroEditorState.h"
#include "macros/MacroSet.h"
#include "ui/pages/PageState.h"
#include "ui/popups/PopupState.h"

#include <array>
#include <cstdint>

namespace orbo {

// The configuration a program profile put on the mouse, as the player plays it: the window's
// profile and macros stay the user's edits, untouched. Written only by the switch while it holds
// the hand-over (HandOver::holdForSwitch), so the player never plays a press across a change.
struct RunningProgramProfile {
    SharedWord<std::int32_t> config; // 1..5; 0 while the window's profile runs
    std::array<SharedWord<std::int32_t>, kButtonSlots> buttonFunction{};
    MacroSet macroSet;
};

struct AppState {
    Paths paths;
    DeviceLink deviceLink;
    HandOver handOver; // between the input listener and the function player; guarded inside

    // Guarded by their own locks: the player and the input listener read them on their threads.
    MacroSet macroSet;
    ConstantMacros constantMacros;
    EventListCounters eventListCounters; // UI thread only
    MacroEditorState macroEditor;        // UI thread only
    bool recording = false;              // set while the recorder runs; UI thread only

    // The current profile; its fields are SharedWords because the player and the lighting preview
    // read it in place.
    Profile profile;
    SharedWord<std::int32_t> currentConfig; // 1..5: the configuration the profile belongs to
    SharedWord<UiLanguage> uiLanguage;
    // Per button slot: its function, as last applied, changes the DPI level in the mouse. Set only
    // by Apply; the player reads it.
    std::array<SharedWord<bool>, kButtonSlots> dpiButton{};
    // While a program profile runs: what the mouse runs in place of the window's profile.
    RunningProgramProfile programProfile;
    PageState pages;
    PopupState popups;
};

} // namespace orbo
