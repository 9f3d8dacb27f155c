/*
 * Stands in for a window by logging calls by name and holding back its work until the test asks
 * for it. An invalidation only marks the window dirty, and updateNow or paintPending then paints
 * it once. Posted tasks wait for runPosted and timers for advanceClock; only the posted list is
 * guarded by a mutex.
 */
#include "tests/doubles/RecordingWindow.h"

#include <algorithm>

namespace orbo::sim {

void RecordingWindow::invalidate() {
    calls_.push_back("invalidate");
    dirty_ = true;
}

void RecordingWindow::invalidateRects(const std::vector<Rect>& rects) {
    calls_.push_back("invalidateRects");
    invalidatedRects_ = rects;
    dirty_ = true;
}

void RecordingWindow::updateNow() {
    calls_.push_back("update");
    paintPending();
}

bool RecordingWindow::paintPending() {
    if (!dirty_ || client_ == nullptr || canvas_ == nullptr)
        return false;
    // Cleared before the client paints, so an invalidation made while painting stays pending for
    // the next paint.
    dirty_ = false;
    ++paints_;
    calls_.push_back("paint");
    client_->onPaint(*canvas_);
    return true;
}

void RecordingWindow::post(std::function<void()> task) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(task));
}

void RecordingWindow::runPosted() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(postedMutex_);
        // Taken out under the lock but run without it: a task may post again without deadlock, and
        // that new task waits for the next runPosted.
        tasks.swap(posted_);
    }
    for (auto& task : tasks)
        task();
}

int RecordingWindow::scheduleOnce(std::chrono::milliseconds delay, std::function<void()> task) {
    timers_[++lastTimerId_] = {now_ + delay, std::move(task)};
    return lastTimerId_;
}

void RecordingWindow::advanceClock(std::chrono::milliseconds by) {
    const auto end = now_ + by;
    for (;;) {
        // Searched afresh each round because a task may schedule another timer. From 0, advancing
        // by 20 with timers due at 10 and 30 runs the first at 10 and ends at 20.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due))
                next = it;
        if (next == timers_.end())
            break;
        now_ = next->second.due;
        // Moved out and erased before the call, since the task may itself change timers_.
        auto task = std::move(next->second.task);
        timers_.erase(next);
        task();
    }
    now_ = end;
}

void RecordingWindow::setShape(Size size, const std::vector<Rect>& rects) {
    calls_.push_back("setShape");
    size_ = size;
    shape_ = rects;
}

void RecordingWindow::show() {
    calls_.push_back("show");
    visible_ = true;
    if (!shownOnce_ && client_ != nullptr) {
        // Set before the call, so a show from within onFirstShow does not repeat it.
        shownOnce_ = true;
        client_->onFirstShow();
    }
}

void RecordingWindow::hide() {
    calls_.push_back("hide");
    visible_ = false;
}

void RecordingWindow::minimise() {
    calls_.push_back("minimise");
    minimised_ = true;
}

void RecordingWindow::restore() {
    calls_.push_back("restore");
    minimised_ = false;
}

void RecordingWindow::createChild(ChildControl control, Rect, const FontSpec& font) {
    calls_.push_back("createChild");
    children_.push_back(control);
    if (control == ChildControl::MacroList || control == ChildControl::EventList) {
        lists_[control] = std::make_unique<RecordingListBox>();
        lists_[control]->font = font;
    } else {
        edits_[control] = std::make_unique<RecordingEditBox>();
        edits_[control]->font = font;
    }
}

void RecordingWindow::destroyChild(ChildControl control) {
    calls_.push_back("destroyChild");
    std::erase(children_, control);
    if (focusedChild_ == control)
        focusedChild_.reset();
    // Frees the double, so a pointer got earlier from list() or edit() for this control dangles.
    lists_.erase(control);
    edits_.erase(control);
}

RecordingListBox* RecordingWindow::list(ChildControl control) {
    auto it = lists_.find(control);
    return it == lists_.end() ? nullptr : it->second.get();
}

RecordingEditBox* RecordingWindow::edit(ChildControl control) {
    auto it = edits_.find(control);
    return it == edits_.end() ? nullptr : it->second.get();
}

} // namespace orbo::sim
