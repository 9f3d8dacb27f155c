#pragma once
// The page as the main window shows it at one moment, taken afresh for each use: the paint, the
// keyboard's groups and the controls assistive technology reads are all made from it, so they
// cannot tell different stories about the same page.

#include "base/UiLanguage.h"
#include "config/Profile.h"
#include "ui/pages/ColourPainter.h"
#include "ui/pages/PageState.h"
#include "ui/skin/Skin.h"

#include <array>
#include <string>

namespace orbo {

struct PageSnapshot {
    const PageState& state;
    const Skin& skin;
    std::string skinsDir{};
    Size windowSize{};
    int currentConfig = 1;
    UiLanguage uiLanguage = UiLanguage::English;
    // The name shown in each button slot's function box.
    std::array<std::string, kButtonSlots> slotNames{};
    // The slot whose function picker is open, or -1.
    int openPickerSlot = -1;
    bool recording = false;
    int selectedMacroMode = 0;
    // A copy: the player thread may change the DPI level while the page is read.
    Profile profile{};
    PreviewLook preview{};
    // The macro page's repeat count takes input only while the macro repeats a count of times.
    bool repeatBoxEnabled = true;
};

} // namespace orbo
