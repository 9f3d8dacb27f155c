#pragma once
// What lies under the pointer on each page, and what a press of the left button does.

#include "platform/Geometry.h"
#include "ui/pages/PageState.h"
#include "ui/skin/Skin.h"

#include <vector>

namespace orbo {

// The three hot ids for a pointer at `point`; every page's id is kept current whatever page shows.
// Returns, in the order main, colour, advanced, the pages whose hot id changed since it last
// caused a repaint; their last values are brought up to date.
enum class HotLayer { Main, Colour, Advanced };
std::vector<HotLayer> trackPointer(PageState& state, Point point, const Skin& skin, int ledMode);
// The pointer left the window: nothing is under it any more, as after a move onto no hot spot.
// Returns the pages whose lit control must be repainted, as trackPointer does.
std::vector<HotLayer> leavePointer(PageState& state);

// What a press of the left button starts, by the current page and the hot ids.
struct PressAction {
    enum Kind {
        Nothing,
        EnterPage,        // `page`
        OpenPicker,       // function picker of slot `value`
        MainSettings,     // main page settings entry `value`
        MacroButton,      // advanced page macro button `value`
        AdvancedSettings, // advanced page settings entry `value`
        ColourSettings,   // colour page entry `value`
        MoveWindow,
    } kind = Nothing;
    int value = 0;
    SkinPage page = SkinPage::Main;
    friend bool operator==(const PressAction&, const PressAction&) = default;
};

PressAction pressAction(const PageState& state);

} // namespace orbo
