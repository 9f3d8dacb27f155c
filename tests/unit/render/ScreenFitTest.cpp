#include "ui/render/ScreenFit.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

// A second screen right of a first one, as multi-head desktops lay them out.
constexpr Rect SCREEN{1280, 0, 1024, 768};

TEST(ScreenFit, MenusOpenAwayFromTheEdgesTheyWouldCross) {
    struct Case {
        Point anchor;
        Point expected;
    };
    const Size menu{88, 40};
    for (const Case& c : {
             Case{{1300, 10}, {1300, 10}},     // room on both sides: as asked
             Case{{2300, 760}, {2212, 720}},   // bottom-right corner: opens up and left
             Case{{2216, 100}, {2216, 100}},   // ends on the last column: still fits
             Case{{2217, 100}, {2129, 100}},   // one column more: opens leftwards
             Case{{1290, 740}, {1290, 700}},   // bottom edge only
         }) {
        EXPECT_EQ(openPopupAt(menu, c.anchor, SCREEN), c.expected)
            << c.anchor.x << "," << c.anchor.y;
    }
}

TEST(ScreenFit, APopupLargerThanTheScreenKeepsItsTopLeftOnIt) {
    EXPECT_EQ(openPopupAt({2000, 900}, {2000, 500}, SCREEN), (Point{1280, 0}));
    EXPECT_EQ(keepOnScreen({2000, 900}, {2000, 500}, SCREEN), (Point{1280, 0}));
}

TEST(ScreenFit, WindowsMoveTheLeastDistanceBackOnScreen) {
    const Size picker{150, 300};
    EXPECT_EQ(keepOnScreen(picker, {1400, 100}, SCREEN), (Point{1400, 100}));
    EXPECT_EQ(keepOnScreen(picker, {2250, 600}, SCREEN), (Point{2154, 468}));
    EXPECT_EQ(keepOnScreen(picker, {1200, -20}, SCREEN), (Point{1280, 0}));
}

} // namespace
} // namespace orbo
