#pragma once
// A top-level window of the window system, as the library's window classes drive it. Only the UI
// thread calls it, except post, by which other threads hand work to the UI thread.

#include "platform/Accessibility.h"
#include "platform/Canvas.h"
#include "platform/Geometry.h"
#include "platform/Key.h"
#include "platform/ListControls.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbo {

// Events the window system delivers to a library window, all on the UI thread. Points are in
// window coordinates.
class WindowClient {
public:
    virtual ~WindowClient() = default;
    virtual void onPaint(Canvas& canvas) = 0;
    virtual void onPointerMove(Point point) = 0;
    // The pointer has left the window (or another window took it, as an open menu does).
    virtual void onPointerLeave() = 0;
    virtual void onLeftDown(Point point) = 0;
    virtual void onLeftUp(Point point) = 0;
    // A modal window ran from inside the press handler and took the press's release, which the
    // window never sees: whatever the press showed as held is let go, and nothing acts.
    virtual void onPressTakenAway() {}
    // The window menu gesture (the right button released over the window, or Alt+Space), at a
    // screen point.
    virtual void onWindowMenu(Point screenPoint) = 0;
    // The window manager's close button, Alt+F4 or the task bar's close.
    virtual void onCloseButton() = 0;
    // The window is about to be drawn for the first time after being shown.
    virtual void onFirstShow() = 0;
    // A key pressed while the window itself, not one of its child controls, has the keyboard;
    // Tab and Shift+Tab also from a child control. False leaves the key to the window system.
    virtual bool onKey(Key) { return false; }
    // The controls the window paints, for assistive technology, in the keyboard's order; and an
    // action asked of the control at `index` of that list.
    virtual std::vector<AccessControl> accessControls() const { return {}; }
    virtual void onAccessAction(std::size_t /*index*/, AccessAction /*action*/) {}
};

class WindowHost {
public:
    virtual ~WindowHost() = default;

    virtual void setClient(WindowClient* client) = 0;

    // Marks the whole window, or the given rectangles, for repainting.
    virtual void invalidate() = 0;
    virtual void invalidateRects(const std::vector<Rect>& rects) = 0;
    // Paints what is marked now instead of at the next turn of the event loop.
    virtual void updateNow() = 0;
    // Safe from any thread: runs `task` soon on the UI thread.
    virtual void post(std::function<void()> task) = 0;

    // Timers of the UI thread, for what animates the window: no other thread is involved.
    // `scheduleOnce` runs `task` once on the UI thread after `delay` unless cancelled first, and
    // returns the timer's id (never 0). `now` is the monotonic clock the timers run on.
    virtual int scheduleOnce(std::chrono::milliseconds delay, std::function<void()> task) = 0;
    virtual void cancelScheduled(int id) = 0;
    virtual std::chrono::steady_clock::time_point now() const = 0;

    // The window's size and its shape: the union of the rectangles is visible and takes the mouse.
    virtual void setShape(Size size, const std::vector<Rect>& rects) = 0;
    virtual void setTitle(const std::string& title) = 0;
    // The program's icon as the window's. Finding it may take the desktop a while, so the
    // start-up asks for it while it waits anyway; a second call changes nothing.
    virtual void setAppIcon() {}

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void minimise() = 0;
    virtual void restore() = 0;
    virtual bool isMinimised() const = 0;
    virtual bool isVisible() const = 0;

    // The tip the desktop shows, in its own tooltip look, when the pointer rests over `area`
    // (window coordinates); an empty text for none.
    virtual void setToolTip(const std::string& /*text*/, Rect /*area*/) {}

    // Lets the user move the window as if its caption had been grabbed at `point`.
    virtual void startMove(Point point) = 0;

    // Child controls show white text in `font` on black, like the skin around them.
    virtual void createChild(ChildControl control, Rect rect, const FontSpec& font) = 0;
    virtual void destroyChild(ChildControl control) = 0;
    // The child's operations while its window exists; null otherwise, or when it is of the
    // other kind. The macro page's controls exist as windows only while that page shows.
    virtual ListBox* listBox(ChildControl control) = 0;
    virtual EditBox* editBox(ChildControl control) = 0;
    virtual void setChildClient(ChildControlClient* client) = 0;
    // Gives the keyboard to a child control, or back to the window itself; the child that has
    // it, if any.
    virtual void focusChild(std::optional<ChildControl> control) = 0;
    virtual std::optional<ChildControl> focusedChild() const = 0;

    // Ends the window's modal loop; the application ends with it.
    virtual void endModal(int result) = 0;
    // A request to end the program from outside waits for the event loop. Start-up runs before
    // that loop and asks between its steps, so that a long one does not hold the request.
    virtual bool endRequested() const { return false; }
};

} // namespace orbo
