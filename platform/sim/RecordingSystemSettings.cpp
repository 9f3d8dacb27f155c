/*
 * Holds the pointer speed and wheel lines in memory, apart from any real system setting. A set
 * changes the value later reads return and also adds to a log, so setting the same value twice
 * gives two entries. Simulated failure affects reads only: sets still take effect and show once
 * reads work again.
 */
#include "platform/sim/RecordingSystemSettings.h"

namespace orbo::sim {

std::optional<int> RecordingSystemSettings::pointerSpeed() {
    std::lock_guard lock(mutex_);
    if (failReads_)
        return std::nullopt;
    return pointerSpeed_;
}

void RecordingSystemSettings::setPointerSpeed(int speed) {
    std::lock_guard lock(mutex_);
    pointerSpeed_ = speed;
    pointerSpeedsSet_.push_back(speed);
}

std::optional<int> RecordingSystemSettings::wheelScrollLines() {
    std::lock_guard lock(mutex_);
    if (failReads_)
        return std::nullopt;
    return wheelLines_;
}

void RecordingSystemSettings::setWheelScrollLines(int lines) {
    std::lock_guard lock(mutex_);
    wheelLines_ = lines;
    wheelLinesSet_.push_back(lines);
}

std::string RecordingSystemSettings::pointerSpeedStatus() {
    // Read through the public getter without locking here, as the getter takes the same
    // non-recursive mutex. This also makes the status follow failReads: "10" at the start, "cannot
    // be read" while reads fail.
    const auto speed = pointerSpeed();
    return "kept by the program only: " + (speed ? std::to_string(*speed) : "cannot be read");
}

std::string RecordingSystemSettings::wheelScrollLinesStatus() {
    const auto lines = wheelScrollLines();
    return "kept by the program only: " + (lines ? std::to_string(*lines) : "cannot be read");
}

void RecordingSystemSettings::failReads(bool fail) {
    std::lock_guard lock(mutex_);
    failReads_ = fail;
}

std::vector<int> RecordingSystemSettings::pointerSpeedsSet() const {
    std::lock_guard lock(mutex_);
    return pointerSpeedsSet_;
}

std::vector<int> RecordingSystemSettings::wheelLinesSet() const {
    std::lock_guard lock(mutex_);
    return wheelLinesSet_;
}

} // namespace orbo::sim
