// The colour page's preview on the recording window's clock: what it shows after each switch,
// how long each phase lasts, and that it sleeps while the page is hidden.

#include "config/LightingPreview.h"

#include "DefaultProfile.h"
#include "tests/doubles/RecordingWindow.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orbo {
namespace {

using namespace std::chrono_literals;

// The preview reads the profile and the page state while it runs, so tests steer it by changing
// these members between clock steps. Time moves only through advanceClock() on the recording
// window, which makes every phase length exact.
class Preview : public ::testing::Test {
protected:
    void SetUp() override { pages.currentPage = SkinPage::Colour; }

    // "dark" or the colour's number.
    std::string shown() const {
        return preview.dark() ? "dark" : std::to_string(preview.colour());
    }

    // What the preview shows now and after each of `periods` further periods.
    std::vector<std::string> run(int periods) {
        // The state before the first step is recorded too, so the result has periods + 1 entries:
        // run(4) returns five.
        std::vector<std::string> seen{shown()};
        for (int i = 0; i < periods; ++i) {
            // The period is asked for again at each step, so the clock moves by exactly one phase
            // and one switch falls into each step.
            window.advanceClock(preview.period());
            seen.push_back(shown());
        }
        return seen;
    }

    // Leaving pauses the preview before the page changes, and coming back sets the page before
    // start(). A switch that finds another page current ends the preview, so the page has to be
    // right before the clock moves on.
    void leaveTo(SkinPage page) {
        preview.pause();
        pages.currentPage = page;
    }
    void comeBack() {
        pages.currentPage = SkinPage::Colour;
        preview.start();
    }

    Profile profile = builtInDefaults();
    PageState pages;
    sim::RecordingWindow window;
    // Declared last, so it is built after the three objects it is given and destroyed before them.
    // Its destruction cancels a pending timer on the window, which must still exist then.
    LightingPreview preview{window, profile, pages};
};

TEST_F(Preview, CycleModeAlternatesTheNextEnabledColourWithDark) {
    profile.ledMode = 1;
    setCycleColourMask(profile, 0b0001001); // colours 0 and 3
    // The search for a colour begins after colour 0, so the first one lit is 3 although 0 is
    // enabled as well. After the dark phase it wraps round to 0.
    preview.start();
    EXPECT_EQ(run(4), (std::vector<std::string>{"3", "dark", "0", "dark", "3"}));
}

TEST_F(Preview, OtherModesStayDark) {
    for (int mode : {0, 2, 3}) {
        profile.ledMode = static_cast<std::uint8_t>(mode);
        LightingPreview other{window, profile, pages};
        other.start();
        // At the default speed of 800 ms a cycling preview would have switched six times by now.
        // An even number of switches would bring it back to a lit phase, so this check would
        // notice it.
        window.advanceClock(5000ms);
        EXPECT_TRUE(other.dark()) << mode;
    }
}

TEST_F(Preview, SwitchingToASteadyModeDarkensAtTheNextPeriod) {
    preview.start();
    ASSERT_FALSE(preview.dark());
    profile.ledMode = 2;
    window.advanceClock(preview.period());
    EXPECT_TRUE(preview.dark());
    // The first period would end dark in cycle mode as well. Only the second one shows that the
    // new mode keeps the preview from lighting up again.
    window.advanceClock(preview.period());
    EXPECT_TRUE(preview.dark());
}

TEST_F(Preview, NoEnabledColourKeepsItDark) {
    setCycleColourMask(profile, 0); // a profile that did not come through the editing rules
    preview.start();
    EXPECT_EQ(run(3), (std::vector<std::string>{"dark", "dark", "dark", "dark"}));
}

TEST_F(Preview, PeriodFollowsTheSpeed) {
    struct Case {
        int speed;
        std::chrono::milliseconds period;
    };
    // Each speed step takes 200 ms off 1200 ms, so speed 2 gives 1200 - 2 * 200 = 800 ms. Speed 9
    // lies past the fastest setting and is timed like speed 5.
    for (const Case c : {Case{5, 200ms}, Case{0, 1200ms}, Case{2, 800ms}, Case{9, 200ms}}) {
        profile.ledCycleTime = static_cast<std::uint8_t>(c.speed);
        sim::RecordingWindow clock;
        LightingPreview timed{clock, profile, pages};
        timed.start();
        ASSERT_FALSE(timed.dark());
        // Stopping 1 ms short and then adding that millisecond pins the switch to the exact end of
        // the period.
        clock.advanceClock(c.period - 1ms);
        EXPECT_FALSE(timed.dark()) << "speed " << c.speed << " switched early";
        clock.advanceClock(1ms);
        EXPECT_TRUE(timed.dark()) << "speed " << c.speed << " did not switch";
        clock.advanceClock(c.period);
        EXPECT_FALSE(timed.dark()) << "speed " << c.speed;
    }
}

TEST_F(Preview, EachSwitchAsksForARepaint) {
    preview.start();
    window.clearCalls();
    // One long advance has to run three switches, each timer being set by the switch before it.
    // The calls made by start() were cleared above and do not count.
    window.advanceClock(3 * preview.period());
    EXPECT_EQ(window.calls(), (std::vector<std::string>(3, "invalidate")));
}

TEST_F(Preview, SleepsWhileThePageIsHidden) {
    preview.start();
    leaveTo(SkinPage::Main);
    EXPECT_EQ(window.pendingTimers(), 0u);
    window.clearCalls();
    window.advanceClock(10s);
    EXPECT_TRUE(window.calls().empty());
    // Pausing removes the timer at once, but running() turns false only when the current period
    // has run out.
    EXPECT_FALSE(preview.running());
}

TEST_F(Preview, ComingBackWithinAPeriodKeepsTheSamePreview) {
    profile.ledCycleTime = 0; // 1200 ms
    setCycleColourMask(profile, 0b0100100); // colours 2 and 5
    preview.start();
    window.advanceClock(1200ms); // dark
    window.advanceClock(1200ms); // colour 5
    ASSERT_EQ(shown(), "5");

    // 500 ms here and 300 ms on the other page use up 800 of the 1200 ms, so 400 ms remain after
    // the return: 399 ms still show colour 5 and one more switches.
    window.advanceClock(500ms);
    leaveTo(SkinPage::Advanced);
    window.advanceClock(300ms);
    EXPECT_TRUE(preview.running());
    comeBack();
    preview.start(); // entering the page again while it shows starts nothing more
    EXPECT_EQ(window.pendingTimers(), 1u);
    EXPECT_EQ(shown(), "5");
    window.advanceClock(399ms);
    EXPECT_EQ(shown(), "5") << "the switch keeps its time";
    window.advanceClock(1ms);
    EXPECT_EQ(shown(), "dark");
    window.advanceClock(1200ms);
    EXPECT_EQ(shown(), "2") << "the cycle goes on from colour 5";
}

TEST_F(Preview, ComingBackLaterStartsAfreshFromColourZero) {
    setCycleColourMask(profile, 0b0100100); // colours 2 and 5
    preview.start();
    window.advanceClock(2 * preview.period());
    ASSERT_EQ(shown(), "5");
    leaveTo(SkinPage::Main);
    // The page was left right at a switch, so one full period reaches the end of the phase
    // exactly, and that already counts as over.
    window.advanceClock(preview.period());
    EXPECT_FALSE(preview.running());
    comeBack();
    // A new run starts from colour 0; the last phase shown was colour 5, so this one is dark.
    EXPECT_EQ(run(2), (std::vector<std::string>{"dark", "2", "dark"}));
}

TEST_F(Preview, EndsAtTheFirstSwitchAfterThePageChangedUnannounced) {
    preview.start();
    pages.currentPage = SkinPage::Main; // no pause
    // The page is checked when the timer fires, so an unannounced page change is noticed here, and
    // no further timer is set.
    window.advanceClock(preview.period());
    EXPECT_FALSE(preview.running());
    EXPECT_EQ(window.pendingTimers(), 0u);
}

TEST_F(Preview, GoingAwayCancelsItsTimer) {
    {
        // The fixture's own preview is never started in this test, so the timer counted belongs to
        // this one.
        LightingPreview shortLived{window, profile, pages};
        shortLived.start();
        EXPECT_EQ(window.pendingTimers(), 1u);
    }
    EXPECT_EQ(window.pendingTimers(), 0u);
}

} // namespace
} // namespace orbo
