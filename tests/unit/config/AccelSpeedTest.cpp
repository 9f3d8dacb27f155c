/*
 * Checks the conversion between the 1 to 20 pointer speed scale and the desktop's acceleration
 * range of -1 to 1, in both directions and as text. The scale has its middle at 10, with steps of
 * 1/9 below it and 1/10 above.
 */
#include "config/AccelSpeed.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orbo {
namespace {

TEST(AccelSpeed, TheScaleMapsOntoTheDesktopsRange) {
    const struct {
        int scale;
        double accel;
    } table[] = {
        {-5, -1.0}, {0, -1.0},  {1, -1.0},       {2, -8.0 / 9}, {4, -6.0 / 9}, {9, -1.0 / 9},
        {10, 0.0},  {11, 0.1},  {12, 0.2},       {18, 0.8},     {20, 1.0},     {21, 1.0},
    };
    // Scale 2 is eight steps below the middle, so -8/9; scale 18 is eight above, so 0.8.
    for (const auto& [scale, accel] : table) {
        EXPECT_DOUBLE_EQ(accelSpeedOf(scale), accel) << scale;
        // Scales outside 1 to 20 are held at the ends and cannot come back: 21 gives 1.0, which
        // reads as 20.
        if (scale >= 1 && scale <= 20) {
            EXPECT_EQ(pointerSpeedOf(accel), scale) << "back from " << accel;
        }
    }
}

// 0.26 is 2.6 steps of 1/10, rounded to 3, so 13. Values beyond the range stop at 1 or 20, and a
// NaN gives the middle.
TEST(AccelSpeed, ReadingBackRoundsToTheNearestStepAndKeepsInRange) {
    EXPECT_EQ(pointerSpeedOf(0.04), 10);
    EXPECT_EQ(pointerSpeedOf(0.26), 13);
    EXPECT_EQ(pointerSpeedOf(-0.5), 5); // -4.5 steps of 1/9 round away from the middle
    EXPECT_EQ(pointerSpeedOf(-3.0), 1);
    EXPECT_EQ(pointerSpeedOf(7.0), 20);
    EXPECT_EQ(pointerSpeedOf(std::nan("")), 10);
}

TEST(AccelSpeed, TextHasAPointWhateverTheLocale) {
    EXPECT_EQ(accelSpeedText(-8.0 / 9), "-0.8889");
    EXPECT_EQ(accelSpeedText(0.0), "0.0000");
    EXPECT_EQ(accelSpeedText(1.0), "1.0000");
}

} // namespace
} // namespace orbo
