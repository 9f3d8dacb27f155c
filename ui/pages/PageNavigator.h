#pragma once
// The page's controls worked without the pointer. The keys move the focus through the page's
// groups and work the focused control; assistive technology reads the controls and presses,
// toggles or steps them. Either way a control does what a press of the pointer on it does, so
// the window's press and release stay the one place that acts. While a macro is recorded the
// keys are the macro's; while a function picker is open they are the picker's.

#include "config/RapidFireHold.h"
#include "platform/Key.h"
#include "platform/WindowHost.h"
#include "ui/pages/PageAccess.h"
#include "ui/popups/FunctionPicker.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace orbo {

struct AppState;

class PageNavigator {
public:
    // What working a control asks of the main window.
    struct Window {
        // The page as it shows now.
        std::function<PageSnapshot()> page;
        // The pointer's press at `point`, as the window runs it.
        std::function<void(const PressAction& action, Point point)> press;
        // The pointer's release over common control `id`.
        std::function<void(int id)> releaseCommonControl;
        // The focus moved: its ring is drawn elsewhere.
        std::function<void()> focusMoved;
    };

    PageNavigator(AppState& state, WindowHost& host, const Skin& skin, FunctionPicker& picker,
                  RapidFireHold& rapidFire, Window window);

    // False for a key that works no control.
    bool onKey(Key key);
    std::vector<AccessControl> accessControls() const;
    void onAccessAction(std::size_t index, AccessAction action);

private:
    std::vector<FocusGroup> groupsNow() const;
    void moveFocus(FocusStop stop);
    void stepFocusedControl(int step);
    void stepSlider(int step);
    void activateStop(FocusStop stop);

    AppState& state_;
    WindowHost& host_;
    const Skin& skin_;
    FunctionPicker& picker_;
    RapidFireHold& rapidFire_;
    Window window_;
};

} // namespace orbo
