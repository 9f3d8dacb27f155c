#include "ui/render/MainRegions.h"

#include "platform/sim/FakeImages.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

// A 20 x 10 mask whose right half is a hole.
Image halfWindowMask() {
    Image mask = sim::FakeImages::filled(20, 10, {0, 0, 0});
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x) {
            for (int c = 0; c < 3; ++c)
                mask.rgb[(y * 20 + x) * 3 + c] = 255;
        }
    }
    return mask;
}

TEST(MainRegions, ControlRectanglesAreCutFromInsideAndAddedInHoles) {
    sim::FakeImages images;
    images.put("/skins/main_mask.jpg", halfWindowMask());
    Skin skin;
    skin.nameBoxRect = {2, 2, 2, 2};
    skin.eventListRect = {8, 0, 4, 1}; // straddles the edge of the shape
    const MainRegions regions = buildMainRegions(images, "/skins", skin);

    EXPECT_EQ(regions.windowSize, (Size{20, 10}));
    EXPECT_TRUE(regions.windowRegion.contains({9, 9}));
    EXPECT_FALSE(regions.windowRegion.contains({10, 0}));
    EXPECT_TRUE(regions.windowRegion.contains({3, 3}));
    EXPECT_FALSE(regions.repaintRegion.contains({3, 3}));
    EXPECT_FALSE(regions.repaintRegion.contains({9, 0}));
    EXPECT_TRUE(regions.repaintRegion.contains({10, 0}));
    EXPECT_TRUE(regions.repaintRegion.contains({11, 0}));
    EXPECT_FALSE(regions.repaintRegion.contains({12, 0}));
    EXPECT_TRUE(regions.repaintRegion.contains({5, 5}));
}

TEST(MainRegions, MissingMaskGivesTheRectangleOfTheMainPage) {
    sim::FakeImages images;
    images.put("/skins/main_normal.jpg", sim::FakeImages::filled(30, 20, {9, 9, 9}));
    const MainRegions regions = buildMainRegions(images, "/skins", Skin{});
    EXPECT_EQ(regions.windowSize, (Size{30, 20}));
    EXPECT_EQ(regions.windowRegion.rects(), (std::vector<Rect>{{0, 0, 30, 20}}));
    EXPECT_EQ(regions.repaintRegion, regions.windowRegion);
}

TEST(MainRegions, NoImagesAtAllGiveAnEmptyWindow) {
    sim::FakeImages images;
    const MainRegions regions = buildMainRegions(images, "/skins", Skin{});
    EXPECT_EQ(regions.windowSize, (Size{0, 0}));
    EXPECT_TRUE(regions.windowRegion.empty());
}

} // namespace
} // namespace orbo
