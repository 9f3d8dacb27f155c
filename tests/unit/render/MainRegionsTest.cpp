#include "ui/render/MainRegions.h"

#include "tests/doubles/FakeImages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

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

// A mask without a dark pixel (all white, or a single white pixel), or one too small for the
// page's controls (a dark pixel, a picture that cuts the control reaching 25×15), would give a
// window nobody sees or uses: it counts as missing, and is listed with the images that cannot be
// read.
TEST(MainRegions, MissingOrEmptyMaskGivesTheRectangleOfTheMainPage) {
    const std::optional<Image> masks[] = {
        std::nullopt, sim::FakeImages::filled(30, 20, {255, 255, 255}),
        sim::FakeImages::filled(1, 1, {200, 200, 200}), sim::FakeImages::filled(1, 1, {0, 0, 0}),
        sim::FakeImages::filled(24, 20, {0, 0, 0})};
    Skin skin;
    skin.mainLayout[0] = {5, 5, 20, 10, "SAVE"};
    for (const auto& mask : masks) {
        sim::FakeImages images;
        images.put("/skins/main_normal.jpg", sim::FakeImages::filled(30, 20, {9, 9, 9}));
        if (mask)
            images.put("/skins/main_mask.jpg", *mask);
        const MainRegions regions = buildMainRegions(images, "/skins", skin);
        EXPECT_EQ(regions.windowSize, (Size{30, 20}));
        EXPECT_EQ(regions.windowRegion.rects(), (std::vector<Rect>{{0, 0, 30, 20}}));
        EXPECT_EQ(regions.repaintRegion, regions.windowRegion);
        const auto unreadable = unreadableMainImages(images, "/skins", regions);
        EXPECT_NE(std::find(unreadable.begin(), unreadable.end(), "/skins/main_mask.jpg"),
                  unreadable.end());
    }
}

// Without any image the window is a placeholder rectangle that holds the main page's layout, so
// its controls and menus stay within reach; a damaged layout cannot make it huge.
TEST(MainRegions, NoImagesAtAllGiveAPlaceholderThatHoldsTheLayout) {
    const struct {
        LayoutEntry entry;
        Size size;
    } cases[] = {
        {{}, PLACEHOLDER_MIN_SIZE},
        {{500, 100, 280, 40, "SAVE"}, {780, 300}},
        {{10, 380, 20, 20, ""}, {400, 400}},
        {{2'000'000'000, 2'000'000'000, 2'000'000'000, 5, ""}, PLACEHOLDER_MAX_SIZE},
        {{-50, -50, 10, 10, ""}, PLACEHOLDER_MIN_SIZE},
    };
    for (const auto& c : cases) {
        sim::FakeImages images;
        Skin skin;
        skin.mainLayout[7] = c.entry;
        const MainRegions regions = buildMainRegions(images, "/skins", skin);
        EXPECT_EQ(regions.windowSize, c.size) << c.entry.x << "," << c.entry.y;
        EXPECT_EQ(regions.windowRegion.rects(),
                  (std::vector<Rect>{{0, 0, c.size.width, c.size.height}}));
    }
}

} // namespace
} // namespace orbo
