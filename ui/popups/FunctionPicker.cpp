#include "ui/popups/FunctionPicker.h"

#include "app/AppState.h"
#include "config/ProfileEditing.h"
#include "platform/WindowHost.h"
#include "ui/pages/PageFonts.h"
#include "ui/popups/WarningDlg.h"
#include "ui/skin/MainEntries.h"

namespace orbo {
namespace {

// The popups' texts take the main window's font of the UI language.
const FontSpec& popupFont(const AppState& state) {
    return uiFont(state.uiLanguage.load());
}

} // namespace

FunctionPicker::FunctionPicker(AppState& state, const Platform& platform, const Skin& skin)
    : state_(state), platform_(platform), skin_(skin) {}

FunctionPicker::~FunctionPicker() = default;

// The values follow the member order of PickerEnvironment. The folder and font are copied, the
// rest refers to the state, skin and platform, and the close function holds `this`, so no picker
// may outlive this object.
PickerEnvironment FunctionPicker::environment() {
    return {state_.popups,
            state_.profile,
            state_.macroSet,
            skin_,
            state_.paths.skinsDir,
            popupFont(state_),
            *platform_.images,
            *platform_.popups,
            [this] { closeSoon(); }};
}

void FunctionPicker::openFunctionPicker(int slot, OpenedBy by) {
    PopupState& popups = state_.popups;
    popups.editedButtonId = mainEntry::slotBox(slot);
    const LayoutEntry& box = skin_.mainLayout[popups.editedButtonId];
    const Point window = platform_.popups->mainWindowOrigin();
    popups.popupOrigin = {box.x + window.x, box.y + box.height + window.y};

    if (isOnlyPrimaryClick(state_.profile, slot)) {
        WarningDlg warning(popups, skin_, state_.paths.skinsDir, popupFont(state_),
                           *platform_.images);
        if (warning.doModal(*platform_.popups) == WARNING_CANCEL)
            return;
    }
    picker_ = std::make_unique<CMenuDlg>(environment(), popups.popupOrigin);
    popups.pickerOpen = true;
    if (by == OpenedBy::Keyboard)
        picker_->showFunction(state_.profile.buttonFunction[slot]);
}

void FunctionPicker::onKey(Key key) {
    // A picker that has made its choice takes no more keys; it closes at once.
    if (picker_ != nullptr && state_.popups.pickerOpen && !state_.popups.pickerClosePending)
        picker_->onKey(key);
}

void FunctionPicker::closeFunctionPicker() {
    // Cleared even when nothing is open, so that a closing already posted finds the flag down and
    // does nothing.
    state_.popups.pickerClosePending = false;
    if (!state_.popups.pickerOpen)
        return;
    picker_.reset();
    state_.popups.pickerOpen = false;
}

int FunctionPicker::openSlot() const {
    return state_.popups.pickerOpen ? state_.popups.editedButtonId - mainEntry::SLOT_BOX_FIRST : -1;
}

bool FunctionPicker::takeGrabbedMove(Point screenPoint) {
    return state_.popups.pickerOpen && picker_ != nullptr && picker_->takeGrabbedMove(screenPoint);
}

bool FunctionPicker::takeGrabbedRelease(Point screenPoint) {
    return state_.popups.pickerOpen && picker_ != nullptr &&
           picker_->takeGrabbedRelease(screenPoint);
}

void FunctionPicker::closeSoon() {
    if (state_.popups.pickerClosePending)
        return;
    state_.popups.pickerClosePending = true;
    platform_.window->post([this] {
        if (!state_.popups.pickerClosePending)
            return;
        closeFunctionPicker();
        // The function box shows the new choice.
        platform_.window->invalidate();
    });
}

} // namespace orbo
