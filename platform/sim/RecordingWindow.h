#pragma once
// A window for tests: records what the library asks of it and paints on demand into a canvas the
// test supplies. Repaint requests from other threads are counted. Its timers run on a clock of
// its own that only the test moves on.

#include "platform/WindowHost.h"
#include "platform/sim/RecordingListControls.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orbo::sim {

class RecordingWindow : public WindowHost {
public:
    void setClient(WindowClient* client) override { client_ = client; }
    void invalidate() override;
    void invalidateRects(const std::vector<Rect>& rects) override;
    void updateNow() override;
    void post(std::function<void()> task) override;
    int scheduleOnce(std::chrono::milliseconds delay, std::function<void()> task) override;
    void cancelScheduled(int id) override { timers_.erase(id); }
    std::chrono::steady_clock::time_point now() const override { return now_; }
    void setShape(Size size, const std::vector<Rect>& rects) override;
    void setTitle(const std::string& title) override { title_ = title; }
    void setAppIcon() override { calls_.push_back("setAppIcon"); }
    void show() override;
    void hide() override;
    void minimise() override;
    void restore() override;
    bool isMinimised() const override { return minimised_; }
    bool isVisible() const override { return visible_; }
    void startMove(Point point) override { moves_.push_back(point); }
    void createChild(ChildControl control, Rect rect, const FontSpec& font) override;
    void destroyChild(ChildControl control) override;
    ListBox* listBox(ChildControl control) override { return list(control); }
    EditBox* editBox(ChildControl control) override { return edit(control); }
    void setChildClient(ChildControlClient* client) override { childClient_ = client; }
    void focusChild(std::optional<ChildControl> control) override { focusedChild_ = control; }
    std::optional<ChildControl> focusedChild() const override { return focusedChild_; }
    void endModal(int result) override { endResult_ = result; }
    void setToolTip(const std::string& text, Rect area) override {
        toolTip_ = text;
        toolTipArea_ = area;
    }
    bool endRequested() const override { return endRequested_; }

    // Paints into `canvas` when something was invalidated since the last paint, as a window
    // system would when it gets to it; updateNow paints into the canvas set here.
    void setCanvas(Canvas* canvas) { canvas_ = canvas; }
    bool paintPending();
    // A request to end from outside (a termination signal) that the event loop has not handled.
    void requestEnd() { endRequested_ = true; }
    // Runs the tasks posted so far, as the UI thread's event loop would.
    void runPosted();
    // Moves the clock on by `by`, running the timers that fall due on the way in their order.
    void advanceClock(std::chrono::milliseconds by);
    // Timers started and neither run nor cancelled yet.
    std::size_t pendingTimers() const { return timers_.size(); }

    // Calls made, in order, as short words: "invalidate", "paint", "show", "minimise", ...
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    int paints() const { return paints_; }
    const std::string& title() const { return title_; }
    Size size() const { return size_; }
    const std::vector<Rect>& shape() const { return shape_; }
    const std::vector<Rect>& lastInvalidatedRects() const { return invalidatedRects_; }
    const std::vector<Point>& moves() const { return moves_; }
    const std::vector<ChildControl>& children() const { return children_; }
    // The child controls as the test sees them, while their windows exist; else null.
    RecordingListBox* list(ChildControl control);
    RecordingEditBox* edit(ChildControl control);
    ChildControlClient* childClient() const { return childClient_; }
    std::optional<int> endResult() const { return endResult_; }
    const std::string& toolTip() const { return toolTip_; }
    Rect toolTipArea() const { return toolTipArea_; }

private:
    WindowClient* client_ = nullptr;
    Canvas* canvas_ = nullptr;
    bool dirty_ = false;
    bool visible_ = false;
    bool minimised_ = false;
    bool shownOnce_ = false;
    int paints_ = 0;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    struct Timer {
        std::chrono::steady_clock::time_point due;
        std::function<void()> task;
    };
    std::map<int, Timer> timers_;
    int lastTimerId_ = 0;
    std::chrono::steady_clock::time_point now_ = std::chrono::steady_clock::time_point{} +
                                                 std::chrono::hours(1);
    std::string title_;
    std::string toolTip_;
    Rect toolTipArea_;
    Size size_;
    std::vector<Rect> shape_;
    std::vector<Rect> invalidatedRects_;
    std::vector<Point> moves_;
    std::vector<ChildControl> children_;
    std::map<ChildControl, std::unique_ptr<RecordingListBox>> lists_;
    std::map<ChildControl, std::unique_ptr<RecordingEditBox>> edits_;
    ChildControlClient* childClient_ = nullptr;
    std::optional<ChildControl> focusedChild_;
    std::vector<std::string> calls_;
    std::optional<int> endResult_;
    bool endRequested_ = false;
};

} // namespace orbo::sim
