/*
 * Passes one press at a time from listener to player: playActive_ stays set from offerPress until
 * finishPress, so a later press is refused, not queued. A profile switch occupies the same flag,
 * with switchHeld_ keeping the player asleep meanwhile. All waiters share one condition variable,
 * so changes that can end a wait notify all of them and each rechecks its own condition.
 */
#include "device/HandOver.h"

namespace orbo {

bool HandOver::offerPress(HandedPress press) {
    {
        std::lock_guard lock(mutex_);
        if (playActive_)
            return false;
        activeButtonCode_ = press.code;
        activeButtonState_ = press.state;
        playActive_ = true;
    }
    changed_.notify_all();
    return true;
}

void HandOver::requestStop() {
    std::lock_guard lock(mutex_);
    if (playActive_)
        stopRequested_ = true;
}

std::optional<HandedPress> HandOver::waitForPress() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (playActive_ && !switchHeld_) || closed_; });
    // Closing wins over a press still in hand, which is then not played.
    if (closed_)
        return std::nullopt;
    return HandedPress{activeButtonCode_, activeButtonState_};
}

bool HandOver::stopRequested() const {
    std::lock_guard lock(mutex_);
    return stopRequested_;
}

void HandOver::finishPress() {
    {
        std::lock_guard lock(mutex_);
        // Cleared together with playActive_, so a stop meant for this press cannot cut short the
        // next.
        stopRequested_ = false;
        playActive_ = false;
        ++finishedPresses_;
    }
    changed_.notify_all();
}

bool HandOver::sleepUntil(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    // The wait yields closed_, hence the negation; other notifications only send it back to sleep
    // until the deadline.
    return !changed_.wait_until(lock, deadline, [this] { return closed_; });
}

bool HandOver::holdForSwitch() {
    std::unique_lock lock(mutex_);
    if (playActive_)
        stopRequested_ = true;
    changed_.wait(lock, [this] { return !playActive_ || closed_; });
    if (closed_)
        return false;
    playActive_ = true;
    switchHeld_ = true;
    return true;
}

void HandOver::releaseSwitch() {
    {
        std::lock_guard lock(mutex_);
        playActive_ = false;
        switchHeld_ = false;
    }
    changed_.notify_all();
}

void HandOver::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

bool HandOver::waitForFinishedPresses(std::uint64_t n, Clock::time_point deadline) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return finishedPresses_ >= n; });
}

} // namespace orbo
