/*
 * Each question is answered from a new listing of the nodes, so two calls can differ when a device
 * is plugged in or removed between them. The mouse is recognised by vendor and product id
 * together.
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
        // Lacking either right counts, and one such node is enough even when the mouse's other
        // nodes can be opened.
        return isMouseIdentity(node.vendorId, node.productId) && !(node.mayRead && node.mayWrite);
    });
}

std::string_view mouseMissingText(HidAccess& hid, UiLanguage language) {
    const bool english = language == UiLanguage::English;
    if (mouseWithoutAccess(hid))
        return english ? MOUSE_NO_ACCESS_ENGLISH : MOUSE_NO_ACCESS_SECOND;
    return english ? MOUSE_ABSENT_ENGLISH : MOUSE_ABSENT_SECOND;
}

} // namespace orbo
