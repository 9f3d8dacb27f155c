/*
 * Looks through the HID nodes for the mouse's identity and its access rights to choose the right
 * message.
 */
#include "app/MouseAccess.h"

#include "app/AppTexts.h"
#include "device/DeviceLink.h"
#include "platform/Hid.h"

#include <algorithm>

namespace orbo {

bool mousePlugged(HidAccess& hid) {
    const auto nodes = hid.listNodes();
    return std::any_of(nodes.begin(), nodes.end(), [](const HidNode& node) {
        return isMouseIdentity(node.vendorId, node.productId);
    });
}

bool mouseWithoutAccess(HidAccess& hid) {
    const auto nodes = hid.listNodes();
    return std::any_of(nodes.begin(), nodes.end(), [](const HidNode& node) {
        // Lacking either right is enough, and one such node decides even when the mouse's other
        // nodes can be opened.
        return isMouseIdentity(node.vendorId, node.productId) && !(node.mayRead && node.mayWrite);
    });
}

std::string_view mouseMissingText(HidAccess& hid, UiLanguage language) {
    return (mouseWithoutAccess(hid) ? MOUSE_NO_ACCESS : MOUSE_ABSENT).in(language);
}

} // namespace orbo
