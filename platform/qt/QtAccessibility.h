#pragma once
// The skinned windows as assistive technology reads them: a window's accessible interface has one
// child per control the library paints (roles, names, states, actions and values from the
// library's AccessControl records) beside the window's real child controls, and tells the screen
// reader when the controls, their names, their states or the focus change.

#include "platform/Accessibility.h"
#include "platform/ListControls.h"

#include <QAccessible>
#include <string>
#include <vector>

class QWidget;

namespace orbo::qt {

// A QWidget whose controls the library paints: the main window and the popups.
class AccessibleSurface {
public:
    virtual ~AccessibleSurface() = default;
    virtual std::vector<AccessControl> accessControls() const = 0;
    virtual void accessAction(int index, AccessAction action) = 0;
    virtual QAccessible::Role surfaceRole() const = 0;
    // The window's name; empty for its title.
    virtual std::string surfaceName() const { return {}; }
    virtual QWidget* childWidget(ChildControl) const { return nullptr; }
    // Whether the keys reach its controls now, so that its focused control is the focus.
    virtual bool takesKeys(const QWidget& host) const;

    // The controls as last told; see notifyAccessibility.
    std::vector<AccessControl> toldControls;
};

// Lets Qt make the surfaces' interfaces; called before the first surface is shown.
void installAccessibility();

// After each paint of a surface: compares its controls with those last told and sends the events
// for what changed.
void notifyAccessibility(QWidget& widget, AccessibleSurface& surface);

} // namespace orbo::qt
