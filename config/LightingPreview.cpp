#include "config/LightingPreview.h"

#include "platform/WindowHost.h"

#include <algorithm>

namespace orbo {
namespace {

constexpr int CYCLING_MODE = 1;
constexpr std::chrono::milliseconds PERIOD_UNIT{200};

} // namespace

LightingPreview::LightingPreview(WindowHost& window, const Profile& profile,
                                 const PageState& pages)
    : window_(window), profile_(profile), pages_(pages) {}

LightingPreview::~LightingPreview() {
    pause();
}

std::chrono::milliseconds LightingPreview::period() const {
    // A speed above the slowest table entry would make the period zero or negative.
    const int speed = std::min<int>(profile_.ledCycleTime, kMaxLedCycleTime);
    return (kMaxLedCycleTime + 1 - speed) * PERIOD_UNIT;
}

bool LightingPreview::running() const {
    return running_ && (timer_ != 0 || window_.now() < due_);
}

void LightingPreview::start() {
    if (timer_ != 0)
        return;
    const auto now = window_.now();
    if (running_ && now < due_) {
        timer_ = window_.scheduleOnce(
            std::chrono::ceil<std::chrono::milliseconds>(due_ - now), [this] { switchPhase(); });
        return;
    }
    running_ = true;
    colour_ = 0;
    switchPhase();
}

void LightingPreview::pause() {
    if (timer_ == 0)
        return;
    window_.cancelScheduled(timer_);
    timer_ = 0;
}

void LightingPreview::switchPhase() {
    timer_ = 0;
    // Only reached without a pause when the page changed behind the preview's back.
    if (pages_.currentPage != SkinPage::Colour) {
        running_ = false;
        return;
    }
    advance();
    window_.invalidate();
    const auto wait = period();
    due_ = window_.now() + wait;
    timer_ = window_.scheduleOnce(wait, [this] { switchPhase(); });
}

void LightingPreview::advance() {
    if (profile_.ledMode != CYCLING_MODE || !dark_) {
        dark_ = true;
        return;
    }
    // The next enabled colour after the one shown last; with none enabled (a profile not edited
    // here) the preview stays dark.
    for (int step = 1; step <= kCycleColours; ++step) {
        const int candidate = (colour_ + step) % kCycleColours;
        if (profile_.cycleColourEnabled[candidate]) {
            colour_ = static_cast<std::uint8_t>(candidate);
            dark_ = false;
            return;
        }
    }
}

} // namespace orbo
