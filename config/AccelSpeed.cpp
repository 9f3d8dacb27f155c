/*
 * Converts between the two speed scales with one slope below 10 and another above it.
 */
#include "config/AccelSpeed.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace orbo {

namespace {

constexpr int kSlowest = 1;
constexpr int kUntouched = 10;
constexpr int kFastest = 20;

} // namespace

double accelSpeedOf(int pointerSpeed) {
    const int speed = std::clamp(pointerSpeed, kSlowest, kFastest);
    const int span = speed < kUntouched ? kUntouched - kSlowest : kFastest - kUntouched;
    return static_cast<double>(speed - kUntouched) / span;
}

int pointerSpeedOf(double accelSpeed) {
    // clamp lets NaN through and lround has no defined result for it, so it reads as the untouched
    // speed.
    if (std::isnan(accelSpeed))
        return kUntouched;
    const double accel = std::clamp(accelSpeed, -1.0, 1.0);
    const int span = accel < 0 ? kUntouched - kSlowest : kFastest - kUntouched;
    // Rounding undoes the four-decimal text: -0.4444 * 9 is -3.9996, which gives -4 and so 6.
    return kUntouched + static_cast<int>(std::lround(accel * span));
}

std::string accelSpeedText(double accelSpeed) {
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, accelSpeed, std::chars_format::fixed, 4).ptr;
    return std::string(text, end);
}

} // namespace orbo
