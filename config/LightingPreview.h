#pragma once
// The colour page's preview of the colour cycle. In mode 1 it shows the next enabled lighting
// colour and the dark image in turn, one period each; in the other modes it stays dark. A period
// is (6 - speed) x 200 ms, read afresh for each switch.
//
// It runs on a timer of the UI thread, so it shares nothing with other threads, and it sleeps
// while the colour page is hidden. Coming back before the switch that was pending at the
// leaving was due goes on with the same preview at that switch; coming back later starts a new
// one from colour 0, as if the preview had ended at that switch.

#include "config/Profile.h"
#include "ui/pages/PageState.h"

#include <chrono>
#include <cstdint>

namespace orbo {

class WindowHost;

class LightingPreview {
public:
    LightingPreview(WindowHost& window, const Profile& profile, const PageState& pages);
    ~LightingPreview();
    LightingPreview(const LightingPreview&) = delete;
    LightingPreview& operator=(const LightingPreview&) = delete;

    // The colour page has become the current page.
    void start();
    // The colour page has been left.
    void pause();

    // What the preview area shows: the dark image, or lighting colour `colour()`.
    bool dark() const { return dark_; }
    std::uint8_t colour() const { return colour_; }
    // A preview is under way: switching while the page shows, or paused and not due yet.
    bool running() const;

    std::chrono::milliseconds period() const;

private:
    void switchPhase();
    void advance();

    WindowHost& window_;
    const Profile& profile_;
    const PageState& pages_;
    std::uint8_t colour_ = 0;
    bool dark_ = true;
    bool running_ = false;
    int timer_ = 0; // the pending switch while the page shows, else 0
    std::chrono::steady_clock::time_point due_{};
};

} // namespace orbo
