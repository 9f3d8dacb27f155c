#pragma once
// Which page of the main window shows, which entries lie under the pointer and whether the left
// button is down over one of them. UI thread only, except currentPage, which worker threads read
// to decide whether their repaint concerns the page shown.

#include "ui/skin/LayoutEntry.h"

#include <atomic>
#include <cstdint>

namespace orbo {

enum class SkinPage : uint8_t { Main = 0, Advanced = 1, Colour = 2 };

enum class FocusLayer : uint8_t { Main, Advanced, Colour, Child };

// The control that has the keyboard focus: an entry of the main, advanced or colour layout, or a
// child control of the macro page (id is the ChildControl's value).
struct FocusStop {
    FocusLayer layer = FocusLayer::Main;
    int id = NO_HIT;
    friend bool operator==(const FocusStop&, const FocusStop&) = default;
};

inline constexpr FocusStop NO_FOCUS{};

struct PageState {
    std::atomic<SkinPage> currentPage{SkinPage::Main};
    int32_t mainHotId = NO_HIT;
    int32_t advHotId = NO_HIT;
    int32_t colourHotId = NO_HIT;
    // The value of each hot id that last caused a repaint.
    int32_t lastMainHotId = NO_HIT;
    int32_t lastAdvHotId = NO_HIT;
    int32_t lastColourHotId = NO_HIT;
    int32_t mouseDown = 0;
    FocusStop focus;
    // The focus ring shows once the keyboard has moved the focus, until the next press of the
    // pointer.
    bool focusVisible = false;
};

} // namespace orbo
