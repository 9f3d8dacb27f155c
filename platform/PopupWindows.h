#pragma once
// Extra skinned windows of the main window: the function pickers and the warning dialog. Each is
// frameless and shaped, has no controls of its own and is drawn by a library window through a
// Canvas, like the main window. Only the UI thread calls these.

#include "platform/Accessibility.h"
#include "platform/Canvas.h"
#include "platform/Geometry.h"

#include <memory>
#include <vector>

namespace orbo {

// Events the window system delivers to a popup's library window. Points are in the popup's
// coordinates.
class PopupClient {
public:
    virtual ~PopupClient() = default;
    virtual void onPaint(Canvas& canvas) = 0;
    virtual void onPointerMove(Point point) = 0;
    virtual void onLeftDown(Point point) = 0;
    virtual void onLeftUp(Point point) = 0;
    // The main window went out of sight (minimised or hidden) while the popup was open.
    virtual void onOwnerHidden() {}
    // Its controls for assistive technology (a picker's rows, the warning's buttons), and an
    // action asked of the one at `index` of that list.
    virtual std::vector<AccessControl> accessControls() const { return {}; }
    // What assistive technology calls the popup; empty for its window title.
    virtual std::string accessName() const { return {}; }
    virtual void onAccessAction(std::size_t /*index*/, AccessAction /*action*/) {}
};

enum class PopupKind {
    // Stays above its owner, takes no focus, and stays open when another window is activated.
    Modeless,
    // Blocks the main window while runModal runs. Enter ends it with 1; Escape, and closing it
    // from the window manager, with 2.
    Modal,
};

// One popup. Destroying the handle takes the window away; that is safe from inside the popup's
// own event handlers.
class PopupWindow {
public:
    virtual ~PopupWindow() = default;
    // The window's size and its shape: the union of the rectangles is visible and takes the mouse.
    virtual void setShape(Size size, const std::vector<Rect>& rects) = 0;
    // Places the window's top-left corner at a screen point.
    virtual void moveTo(Point screenPoint) = 0;
    virtual void show() = 0;
    virtual void invalidate() = 0;
    // Modal popups: shows the window and waits until endModal; returns the end code.
    virtual int runModal() = 0;
    virtual void endModal(int result) = 0;
};

class PopupWindows {
public:
    virtual ~PopupWindows() = default;
    // A popup owned by `owner`, or by the main window when `owner` is null.
    virtual std::unique_ptr<PopupWindow> createPopup(PopupClient& client, PopupKind kind,
                                                     const PopupWindow* owner) = 0;
    // The part of the screen holding `point` that windows may cover.
    virtual Rect screenAt(Point point) const = 0;
    // The main window's top-left corner on the screen.
    virtual Point mainWindowOrigin() const = 0;
};

} // namespace orbo
