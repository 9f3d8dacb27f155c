/*
 * Checks how a picker's height, row bands and hit tests follow from the mask size and the row
 * count. Rows are numbered from 1.
 */
#include "ui/render/PickerGeometry.h"

#include "ui/skin/LayoutEntry.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

TEST(PickerGeometry, TenRowsAndALastLineThatBelongsToNoRow) {
    const PickerGeometry g = functionPickerGeometry({200, 105});
    // 105 pixels for ten rows round down to 10 each; the rows plus one closing line make 101.
    EXPECT_EQ(g.rowHeight, 10);
    EXPECT_EQ(g.windowHeight, 101);
    EXPECT_EQ(g.shape(), (Rect{0, 0, 200, 101}));
    EXPECT_EQ(g.rowBand(3), (Rect{0, 20, 200, 10}));
    EXPECT_EQ(g.rowAt({0, 0}), 1);
    EXPECT_EQ(g.rowAt({199, 99}), 10);
    EXPECT_EQ(g.rowAt({5, 100}), NO_HIT);
    EXPECT_EQ(g.rowAt({200, 5}), NO_HIT);
    EXPECT_EQ(g.rowAt({5, -1}), NO_HIT);
}

TEST(PickerGeometry, SecondLevelHeightFollowsItsRows) {
    const PickerGeometry three = subPickerGeometry({200, 349}, 3);
    EXPECT_EQ(three.rowHeight, 29);
    EXPECT_EQ(three.windowHeight, 88);
    // Three rows of 29 end at y = 86, so y = 87 is the closing line.
    EXPECT_EQ(three.rowAt({1, 87}), NO_HIT);
    EXPECT_EQ(three.rowAt({1, 86}), 3);

    const PickerGeometry none = subPickerGeometry({200, 349}, 0);
    EXPECT_EQ(none.windowHeight, 0);
    EXPECT_TRUE(none.shape().empty());
    EXPECT_EQ(none.rowAt({1, 0}), NO_HIT);
}

TEST(PickerGeometry, MaskTooLowForItsRowsHasNoRows) {
    const PickerGeometry g = functionPickerGeometry({200, 9});
    // A row height of 0 has to end in NO_HIT, not in a division by zero.
    EXPECT_EQ(g.rowHeight, 0);
    EXPECT_EQ(g.windowHeight, 1);
    EXPECT_EQ(g.rowAt({1, 0}), NO_HIT);
}

} // namespace
} // namespace orbo
