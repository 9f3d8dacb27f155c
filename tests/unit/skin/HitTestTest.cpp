#include "ui/skin/LayoutEntry.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace orbo {
namespace {

TEST(HitTest, LowestIndexWinsUpToTheLastEntryAsked) {
    const std::vector<LayoutEntry> layout{
        {0, 0, 0, 0, ""},     // empty: never hit
        {10, 10, 20, 20, ""}, // overlaps the next one
        {20, 20, 20, 20, ""},
        {100, 100, 5, 5, ""},
    };
    EXPECT_EQ(hitTest({25, 25}, layout, 3), 1);
    EXPECT_EQ(hitTest({35, 35}, layout, 3), 2);
    EXPECT_EQ(hitTest({10, 10}, layout, 3), 1);
    EXPECT_EQ(hitTest({30, 30}, layout, 3), 2); // right and bottom edges are outside entry 1
    EXPECT_EQ(hitTest({0, 0}, layout, 3), NO_HIT);
    EXPECT_EQ(hitTest({102, 102}, layout, 2), NO_HIT); // entry 3 is beyond the last one asked
    EXPECT_EQ(hitTest({102, 102}, layout, 200), 3);    // a last beyond the table stops at its end
}

TEST(HitTest, RectanglesAtTheEdgeOfTheRangeDoNotWrapAround) {
    const std::vector<LayoutEntry> layout{{INT_MAX - 5, INT_MAX - 5, 100, 100, ""},
                                          {-10, -10, INT_MAX, INT_MAX, ""}};
    EXPECT_EQ(hitTest({INT_MAX - 1, INT_MAX - 1}, layout, 1), 0);
    EXPECT_EQ(hitTest({0, 0}, layout, 1), 1);
}

} // namespace
} // namespace orbo
