#include "ui/pages/PageNavigator.h"

#include "app/AppState.h"
#include "config/SettingsControls.h"
#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/MainEntries.h"

#include <span>

namespace orbo {

PageNavigator::PageNavigator(AppState& state, WindowHost& host, const Skin& skin,
                             FunctionPicker& picker, RapidFireHold& rapidFire, Window window)
    : state_(state), host_(host), skin_(skin), picker_(picker), rapidFire_(rapidFire),
      window_(std::move(window)) {}

std::vector<FocusGroup> PageNavigator::groupsNow() const {
    return focusGroups(window_.page());
}

bool PageNavigator::onKey(Key key) {
    // While a macro is recorded the keys typed are the macro's; none works a control.
    if (state_.recording)
        return false;
    if (picker_.openSlot() >= 0) {
        // Tab leaves the picker as it leaves a menu; every other key is the picker's.
        if (key != Key::Tab && key != Key::BackTab) {
            picker_.onKey(key);
            return true;
        }
        picker_.closeFunctionPicker();
    }
    PageState& pages = state_.pages;
    // The pointer may have put the keyboard into a child control since the keys last moved it.
    if (const auto child = host_.focusedChild())
        pages.focus = childStop(*child);
    switch (key) {
    case Key::Tab:
    case Key::BackTab:
        moveFocus(tabFocus(groupsNow(), pages.focus, key == Key::Tab));
        return true;
    case Key::Left:
    case Key::Up:
        stepFocusedControl(-1);
        return true;
    case Key::Right:
    case Key::Down:
        stepFocusedControl(1);
        return true;
    case Key::Space:
    case Key::Enter:
        activateStop(pages.focus);
        return true;
    case Key::Escape:
        break;
    }
    return false;
}

void PageNavigator::moveFocus(FocusStop stop) {
    PageState& pages = state_.pages;
    pages.focus = stop;
    pages.focusVisible = true;
    if (stop.layer == FocusLayer::Child)
        host_.focusChild(static_cast<ChildControl>(stop.id));
    else
        host_.focusChild(std::nullopt);
    window_.focusMoved();
}

// The slider's value moves with the arrows; in a group the arrows move the focus.
void PageNavigator::stepFocusedControl(int step) {
    const FocusStop focus = state_.pages.focus;
    const auto groups = groupsNow();
    if (!hasStop(groups, focus))
        return;
    if (focus == FocusStop{FocusLayer::Advanced, advancedEntry::SLIDER}) {
        state_.pages.focusVisible = true;
        stepSlider(step);
        return;
    }
    moveFocus(arrowFocus(groups, focus, step));
}

// The rapid-fire slider moves as its plus and minus do.
void PageNavigator::stepSlider(int step) {
    onAdvancedPageSettingsClick(state_.profile, skin_,
                                step > 0 ? advancedEntry::PLUS : advancedEntry::MINUS, 0);
    host_.invalidate();
}

// Space or Enter: what a click of the pointer on the control does, press then release.
void PageNavigator::activateStop(FocusStop focus) {
    // The slider takes the arrows; a press would set it from the point pressed.
    if (!hasStop(groupsNow(), focus) ||
        focus == FocusStop{FocusLayer::Advanced, advancedEntry::SLIDER})
        return;
    const PressAction action = focusPressAction(state_.pages.currentPage, focus);
    if (action.kind == PressAction::OpenPicker) {
        picker_.openFunctionPicker(action.value, FunctionPicker::OpenedBy::Keyboard);
        host_.invalidate();
        return;
    }
    const std::span<const LayoutEntry> layout = layoutOf(skin_, focus.layer);
    window_.press(action, {layout[focus.id].x, layout[focus.id].y});
    // A key gives no release: the held plus or minus must not go on repeating.
    rapidFire_.onRelease();
    if (focus.layer == FocusLayer::Main && focus.id <= mainEntry::COMMON_LAST)
        window_.releaseCommonControl(focus.id);
    host_.invalidate();
}

std::vector<AccessControl> PageNavigator::accessControls() const {
    return accessibleControls(window_.page()).controls;
}

void PageNavigator::onAccessAction(std::size_t index, AccessAction action) {
    const AccessibleControls now = accessibleControls(window_.page());
    if (index >= now.controls.size())
        return;
    const FocusStop stop = now.stops[index];
    const AccessRole role = now.controls[index].role;
    const int step = action == AccessAction::Increase ? 1 : -1;
    if (action == AccessAction::Press || action == AccessAction::Toggle) {
        activateStop(stop);
    } else if (role == AccessRole::Slider) {
        stepSlider(step);
    } else if (role == AccessRole::SpinBox) {
        const FocusStop next = arrowFocus(groupsNow(), stop, step);
        if (next != stop)
            activateStop(next);
    }
}

} // namespace orbo
