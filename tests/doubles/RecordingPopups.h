#pragma once
// Popup windows for tests: each popup the library makes is recorded with its shape, place and
// state, and stays in the list after it is destroyed. Tests drive a popup's client through its
// record; a modal popup runs the script queued for it, as its user would.

#include "platform/PopupWindows.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orbo::sim {

struct PopupRecord {
    PopupKind kind = PopupKind::Modeless;
    int owner = -1; // index of the owning popup; -1 for the main window
    PopupClient* client = nullptr; // null once destroyed
    Size size;
    std::vector<Rect> shape;
    Point position;
    bool shown = false;
    bool destroyed = false;
    bool dirty = false;
    std::optional<int> endResult;

    bool open() const { return !destroyed; }
    // Events as the window system delivers them; nothing once the popup is destroyed.
    void move(Point point);
    void press(Point point);
    void release(Point point);
    // A modal dialog's own keys: Enter ends it with 1, Escape with 2.
    void enter();
    void escape();
    // Paints into `canvas` when something was invalidated since the last paint.
    bool paintPending(Canvas& canvas);
};

class RecordingPopups : public PopupWindows {
public:
    std::unique_ptr<PopupWindow> createPopup(PopupClient& client, PopupKind kind,
                                             const PopupWindow* owner) override;
    Rect screenAt(Point) const override { return screen_; }
    Point mainWindowOrigin() const override { return mainOrigin_; }

    void setScreen(Rect screen) { screen_ = screen; }
    void setMainWindowOrigin(Point origin) { mainOrigin_ = origin; }
    // What the user does in the next modal popup; without a script it ends with Escape.
    void queueModal(std::function<void(PopupRecord&)> script);

    // Every popup made so far, the oldest first.
    const std::vector<std::shared_ptr<PopupRecord>>& popups() const { return popups_; }
    // The popups not yet destroyed, the oldest first.
    std::vector<PopupRecord*> openPopups() const;

private:
    class Handle;

    Rect screen_{0, 0, 1280, 1024};
    Point mainOrigin_;
    std::vector<std::shared_ptr<PopupRecord>> popups_;
    std::vector<const PopupWindow*> handles_; // by the index of popups_
    std::deque<std::function<void(PopupRecord&)>> modalScripts_;
};

} // namespace orbo::sim
