/*
 * Turns a held slider or plus/minus button into changes of the fire interval. A press records the
 * held entry and, for a button, starts a one-shot timer that repeat() renews; moves drag the
 * slider or tell the repeat whether the pointer is still on the button. Release ends both.
 */
#include "config/RapidFireHold.h"

#include "config/ProfileEditing.h"
#include "platform/WindowHost.h"
#include "ui/skin/AdvancedEntries.h"

#include <algorithm>

namespace orbo {

using namespace advancedEntry;

RapidFireHold::RapidFireHold(Profile& profile, const Skin& skin, WindowHost& window,
                             std::function<void()> repaint)
    : profile_(profile), skin_(skin), window_(window), repaint_(std::move(repaint)) {}

// The timer callback captures this, so a pending one must be cancelled before the object goes.
RapidFireHold::~RapidFireHold() {
    onRelease();
}

void RapidFireHold::onPress(int id) {
    // Drops an earlier hold whose release was missed, so two timers cannot run at once.
    onRelease();
    if (id != SLIDER && id != PLUS && id != MINUS)
        return;
    heldId_ = hotId_ = id;
    if (id != SLIDER)
        timer_ = window_.scheduleOnce(kRepeatDelay, [this] { repeat(); });
}

void RapidFireHold::onMove(Point point, int hotId) {
    hotId_ = hotId;
    if (heldId_ != SLIDER)
        return;
    // Past either end the slider stays at that end, as sliders do.
    const LayoutEntry& slider = skin_.advancedLayout[SLIDER];
    // With x 100 and width 50 the range is 100 to 149. The max keeps the upper bound from falling
    // below the lower one at zero width, which std::clamp does not allow.
    const int x = std::clamp(point.x, slider.x, slider.x + std::max(slider.width, 1) - 1);
    const int before = profile_.fireInterval;
    setFireIntervalFromSlider(profile_, x, slider.x, slider.width);
    if (profile_.fireInterval != before)
        repaint_();
}

void RapidFireHold::onRelease() {
    heldId_ = hotId_ = -1;
    if (timer_ != 0)
        window_.cancelScheduled(timer_);
    timer_ = 0;
}

void RapidFireHold::repeat() {
    // Like a spin button, the repeat pauses while the pointer is off the held button.
    if (hotId_ == heldId_) {
        stepFireInterval(profile_, heldId_ == PLUS ? +1 : -1);
        repaint_();
    }
    // Renewed even while the pointer is off the button, so that stepping resumes when it returns.
    timer_ = window_.scheduleOnce(kRepeatInterval, [this] { repeat(); });
}

} // namespace orbo
