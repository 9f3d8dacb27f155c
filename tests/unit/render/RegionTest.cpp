/*
 * Compares region toggling with a plain set of pixels, and mask conversion with a region built by
 * toggling single pixels. The second comparison leans on the first, since toggling has to be right
 * before it can serve as a reference. Both random tests use fixed seeds, so a failing step comes
 * back on the next run.
 */
#include "ui/render/Region.h"
#include "ui/render/Mask.h"

#include "tests/doubles/FakeImages.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace orbo {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Scans one pixel beyond each side, from -1 to extent inclusive, so a region that spills over
// shows up as extra pixels.
Pixels pixelsOf(const Region& region, int extent) {
    Pixels pixels;
    for (int y = -1; y <= extent; ++y) {
        for (int x = -1; x <= extent; ++x) {
            if (region.contains({x, y}))
                pixels.insert({x, y});
        }
    }
    return pixels;
}

TEST(Region, ToggleIsTheSymmetricDifferenceAndRectsCoverItExactly) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 15);
    std::uniform_int_distribution<int> extent(0, 8);
    Region region;
    Pixels expected;
    for (int step = 0; step < 300; ++step) {
        // The furthest pixel is 15 + 8 - 1 = 22, inside the 24 scanned below. A zero extent gives
        // an empty rectangle, which must change nothing.
        const Rect r{coordinate(random), coordinate(random), extent(random), extent(random)};
        region.toggle(r);
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                if (!expected.erase({x, y}))
                    expected.insert({x, y});
            }
        }
        ASSERT_EQ(pixelsOf(region, 24), expected) << "after step " << step;
        Pixels covered;
        for (const Rect& piece : region.rects()) {
            for (int y = piece.y; y < piece.y + piece.height; ++y) {
                for (int x = piece.x; x < piece.x + piece.width; ++x)
                    ASSERT_TRUE(covered.insert({x, y}).second) << "rectangles overlap";
            }
        }
        ASSERT_EQ(covered, expected);
    }
}

// The limit lies between 100 and 101: one channel at 100 makes the pixel window even when the
// others are 255.
TEST(Mask, DarkInAnyChannelIsWindow) {
    const std::pair<Rgb, bool> cases[] = {
        {{101, 101, 101}, false}, {{100, 255, 255}, true}, {{255, 255, 100}, true},
        {{255, 100, 255}, true},  {{0, 0, 0}, true},       {{255, 255, 255}, false},
    };
    for (const auto& [colour, window] : cases) {
        const Region region = maskToRegion(sim::FakeImages::filled(1, 1, colour));
        EXPECT_EQ(region.contains({0, 0}), window)
            << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
    }
}

TEST(Mask, AllWhiteGivesNothingVisible) {
    EXPECT_TRUE(maskToRegion(sim::FakeImages::filled(40, 30, {255, 255, 255})).empty());
}

TEST(Mask, RowRunsEqualTheRegionMadeByToggling) {
    // The reference builds the shape as the window system did: the full rectangle with every
    // light pixel toggled out, one at a time.
    std::mt19937 random(11);
    std::bernoulli_distribution light(0.4);
    Image mask{23, 17, {}};
    Region reference = Region::fromRect({0, 0, mask.width, mask.height});
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const uint8_t v = light(random) ? 230 : 20;
            mask.rgb.insert(mask.rgb.end(), {v, v, v});
        }
    }
    // Toggling runs column by column, so equality also requires that a region compares the same
    // whatever order built it. Channel 0 suffices because all three hold the same value.
    for (int x = 0; x < mask.width; ++x) {
        for (int y = 0; y < mask.height; ++y) {
            if (mask.channel(x, y, 0) > LIGHT_THRESHOLD)
                reference.toggle({x, y, 1, 1});
        }
    }
    EXPECT_EQ(maskToRegion(mask), reference);
}

TEST(Mask, ShortPixelDataGivesNoShapeInsteadOfReadingPastIt) {
    // Ten by ten pixels need 300 bytes and 30 fill only the first row. Those bytes are dark, so
    // converting just that row would fail here.
    EXPECT_TRUE(maskToRegion(Image{10, 10, std::vector<uint8_t>(30, 0)}).empty());
}

} // namespace
} // namespace orbo
