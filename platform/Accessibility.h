#pragma once
// What assistive technology is told about the controls a skinned window paints itself: one
// record per control of the page shown, made afresh from the page's layout whenever asked.

#include "platform/Geometry.h"

#include <optional>
#include <string>

namespace orbo {

enum class AccessRole {
    PushButton,
    RadioButton,
    CheckBox,
    PageTab,
    Slider,
    SpinBox,
    ComboBox,
    MenuItem,
    Text,
};

enum class AccessAction { Press, Toggle, Increase, Decrease };

struct AccessControl {
    AccessRole role = AccessRole::PushButton;
    std::string name;
    // What the control does, where its name alone leaves it open.
    std::string description;
    Rect rect; // window coordinates
    bool checked = false;
    bool pressed = false;
    bool focused = false;
    bool disabled = false;
    // Slider and spin values.
    std::optional<int> value;
    int minimum = 0;
    int maximum = 0;
    // A child control of the window (ListControls' ChildControl value), which is a window of its
    // own; the record gives only its name.
    std::optional<int> child;
    friend bool operator==(const AccessControl&, const AccessControl&) = default;
};

} // namespace orbo
