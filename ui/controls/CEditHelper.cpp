/*
 * Turns key releases and focus loss into the list box's onEditEnd calls: true keeps the typed
 * text, false drops it.
 */
#include "ui/controls/CEditHelper.h"

#include "ui/controls/CEditableListBox.h"

namespace orbo {
namespace {

constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;

} // namespace

void CEditHelper::onKeyUp(int virtualKey) {
    if (virtualKey == VK_RETURN)
        list_.onEditEnd(true);
    else if (virtualKey == VK_ESCAPE)
        list_.onEditEnd(false);
}

void CEditHelper::onKillFocus() {
    list_.onEditEnd(true);
}

} // namespace orbo
