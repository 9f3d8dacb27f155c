#pragma once
// The rapid-fire controls of the advanced page while the left button is held on them: the slider
// follows the pointer until the release, and plus or minus held down repeat after a short delay,
// as spin buttons do. Both run on the UI thread; the repeat on a timer of the window.

#include "config/Profile.h"
#include "ui/skin/Skin.h"

#include <chrono>
#include <functional>

namespace orbo {

class WindowHost;

// A held plus or minus steps once at the press, again after this delay, then at this interval.
inline constexpr std::chrono::milliseconds kRepeatDelay{500};
inline constexpr std::chrono::milliseconds kRepeatInterval{100};

class RapidFireHold {
public:
    // `repaint` shows the changed value.
    RapidFireHold(Profile& profile, const Skin& skin, WindowHost& window,
                  std::function<void()> repaint);
    ~RapidFireHold();
    RapidFireHold(const RapidFireHold&) = delete;
    RapidFireHold& operator=(const RapidFireHold&) = delete;

    // The left button went down on advanced-page entry `id`, whose click action has run.
    void onPress(int id);
    // A pointer move with the button still held; `hotId` is the advanced-page entry under it.
    void onMove(Point point, int hotId);
    // The button went up, or something else took its release.
    void onRelease();

private:
    void repeat();

    Profile& profile_;
    const Skin& skin_;
    WindowHost& window_;
    std::function<void()> repaint_;
    int heldId_ = -1;  // the entry the button went down on while it is held
    int hotId_ = -1;   // the entry under the pointer since
    int timer_ = 0;
};

} // namespace orbo
