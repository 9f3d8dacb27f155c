/*
 * Draws through a recording canvas, so the background and patch calls can be compared in order
 * without a real window.
 */
#include "ui/render/ImageSet.h"

#include "tests/doubles/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

using sim::DrawCall;

TEST(ImageSet, PaintStartsFromTheNormalImageAndPatchesStayInPlace) {
    const ImageSet set = ImageSet::in("/skins", MAIN_PAGE_IMAGES);
    EXPECT_EQ(set.over, "/skins/main_over.jpg");
    sim::RecordingCanvas canvas;

    drawNormal(canvas, set, {800, 600});
    copyPatch(canvas, set.over, {30, 40, 50, 60});
    copyPatch(canvas, set.down, {1, 1, 0, 9}); // an empty entry copies nothing

    // Two calls, not three: the {1, 1, 0, 9} entry has no width, which is enough to make it empty
    // despite its height of 9.
    ASSERT_EQ(canvas.calls().size(), 2u);
    const DrawCall& base = canvas.calls()[0];
    EXPECT_EQ(base.imagePath, "/skins/main_normal.jpg");
    EXPECT_EQ(base.rect, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(base.point, (Point{0, 0}));
    const DrawCall& patch = canvas.calls()[1];
    EXPECT_EQ(patch.imagePath, "/skins/main_over.jpg");
    EXPECT_EQ(patch.rect, (Rect{30, 40, 50, 60}));
    EXPECT_EQ(patch.point, (Point{30, 40}));
}

} // namespace
} // namespace orbo
