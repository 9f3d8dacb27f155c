#pragma once
// The pickers and the warning dialog on Qt: frameless, shaped windows that hand their events to
// a library window and paint it through a Canvas into a back buffer. Modeless popups are tool
// windows of their owner, so they stay above it and never take the focus; the modal dialog
// blocks the main window while its own event loop runs.

#include "platform/PopupWindows.h"
#include "platform/qt/QtImageCache.h"

#include <QWidget>

namespace orbo::qt {

class QtPopupWindows : public PopupWindows {
public:
    QtPopupWindows(QtImageCache& images, QWidget& mainWindow);

    std::unique_ptr<PopupWindow> createPopup(PopupClient& client, PopupKind kind,
                                             const PopupWindow* owner) override;
    Rect screenAt(Point point) const override;
    Point mainWindowOrigin() const override;

private:
    QtImageCache& images_;
    QWidget& mainWindow_;
};

} // namespace orbo::qt
