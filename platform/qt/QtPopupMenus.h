#pragma once
// Popup menus drawn by the library's menu class: a Qt popup window lays the items out from their
// measured sizes, paints each through a Canvas, and reports the command chosen.

#include "platform/PopupMenus.h"
#include "platform/qt/QtImageCache.h"

namespace orbo::qt {

class QtPopupMenus : public PopupMenus {
public:
    explicit QtPopupMenus(QtImageCache& images) : images_(images) {}
    int track(const DrawnMenu& menu, int parent, Point screenPoint) override;
    Point cursorPosition() const override;

private:
    QtImageCache& images_;
};

} // namespace orbo::qt
