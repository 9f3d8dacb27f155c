#include "platform/linux/FocusWays.h"

#include "platform/linux/X11FocusWatch.h"

namespace orbo::linux_os {

FocusWayChoice openFocusWatch(const DesktopSession& session) {
    FocusWayChoice choice;
    if (!session.display) {
        choice.why = "X11: this session has no X server ($DISPLAY is not set)";
        return choice;
    }
    std::string why;
    choice.watch = X11FocusWatch::open({}, why);
    if (choice.watch == nullptr)
        choice.why = "X11: " + why;
    return choice;
}

} // namespace orbo::linux_os
