#pragma once
// Everything the layout files of one UI language give the windows: the hot spots and texts of the
// three pages and the warning dialog, the names of the button functions, and where the four
// controls of the advanced page go.

#include "config/Profile.h"
#include "platform/Geometry.h"
#include "ui/skin/LayoutEntry.h"

#include <array>
#include <string>

namespace orbo {

inline constexpr int MAIN_ENTRIES = 150;
inline constexpr int FUNCTION_NAMES = kButtonFunctionCount; // one for each code
inline constexpr int ADVANCED_ENTRIES = 52;
inline constexpr int COLOUR_ENTRIES = 33;
inline constexpr int WARNING_ENTRIES = 3;

struct Skin {
    std::array<LayoutEntry, MAIN_ENTRIES> mainLayout{};
    // Index 0 is never loaded: code 0 shows an empty name.
    std::array<std::string, FUNCTION_NAMES> functionNames{};
    std::array<LayoutEntry, ADVANCED_ENTRIES> advancedLayout{};
    std::array<LayoutEntry, COLOUR_ENTRIES> colourLayout{};
    std::array<LayoutEntry, WARNING_ENTRIES> warningLayout{};

    Rect editPanelRect;
    Rect repeatBoxRect;
    Rect nameBoxRect;
    Rect macroListRect;
    Rect eventListRect;
};

} // namespace orbo
