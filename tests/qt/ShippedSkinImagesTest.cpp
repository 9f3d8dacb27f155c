#include "tests/common/ShippedSkin.h"

#include "platform/qt/QtImages.h"
#include "ui/popups/PickerWindow.h"
#include "ui/render/ImageSet.h"
#include "ui/render/MainRegions.h"
#include "ui/render/Mask.h"
#include "ui/render/PickerGeometry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orbo {
namespace {

class ShippedSkinImagesTest : public testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so a checkout without the generated skin
    // reports skips instead of failures.
    void SetUp() override {
        if (!test::shippedSkinPresent())
            GTEST_SKIP() << "the default skin has not been generated";
    }

    std::string path(std::string_view name) const {
        return skinImagePath(test::shippedSkinsDir(), name);
    }
    // A failed load is recorded as a non-fatal failure that names the image, and the caller goes
    // on with an empty one.
    Image image(std::string_view name) {
        auto decoded = images.load(path(name));
        EXPECT_TRUE(decoded) << name;
        return decoded ? *decoded : Image{};
    }

    // Must stay above images, which is constructed from it; members are initialised in declaration
    // order.
    qt::QtImageCache cache;
    qt::QtImages images{cache};
    test::ShippedSkin english{UiLanguage::English};
};

// Every pixel of the rectangle's border lies in the region; the shapes have no inner holes, so
// the inside follows.
bool insideRegion(const Region& region, Rect r) {
    // Coordinates are half-open, hence the - 1 on the far edges: x = 5 with width 10 tests columns
    // 5 to 14.
    for (int x = r.x; x < r.x + r.width; ++x) {
        if (!region.contains({x, r.y}) || !region.contains({x, r.y + r.height - 1}))
            return false;
    }
    for (int y = r.y; y < r.y + r.height; ++y) {
        if (!region.contains({r.x, y}) || !region.contains({r.x + r.width - 1, y}))
            return false;
    }
    return true;
}

// Mean difference per channel of the rectangle in two pictures of the same size.
double difference(const Image& a, const Image& b, Rect r) {
    long total = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            for (int c = 0; c < 3; ++c)
                total += std::abs(a.channel(x, y, c) - b.channel(x, y, c));
        }
    }
    // Two pixels that differ by 12 in each channel total 72, and 72 / (3 * 2 * 1) = 12, which is
    // not yet above CLEARLY_DIFFERENT. An empty rectangle gives 0 / 0, a NaN, which fails both
    // EXPECT_GT and EXPECT_LT.
    return double(total) / (3.0 * r.width * r.height);
}

// A look the eye tells apart from rest at once, well above JPEG noise.
constexpr double CLEARLY_DIFFERENT = 12.0;

TEST_F(ShippedSkinImagesTest, EveryHotSpotLiesInsideTheWindowShape) {
    const MainRegions regions = buildMainRegions(images, test::shippedSkinsDir(), english.skin);
    EXPECT_EQ(regions.windowSize, (Size{800, 600}));
    const Skin& skin = english.skin;
    // The index last is inclusive, and entries with an empty rectangle are passed over because
    // they have no border to test.
    const auto check = [&](std::span<const LayoutEntry> layout, int last, const char* page) {
        for (int k = 0; k <= last; ++k) {
            if (!layout[k].rect().empty()) {
                EXPECT_TRUE(insideRegion(regions.windowRegion, layout[k].rect()))
                    << page << " entry " << k;
            }
        }
    };
    check(skin.mainLayout, 149, "main");
    check(skin.advancedLayout, 37, "advanced");
    check(skin.colourLayout, 32, "colour");
    for (const Rect& r : {skin.editPanelRect, skin.repeatBoxRect, skin.nameBoxRect,
                          skin.macroListRect, skin.eventListRect})
        EXPECT_TRUE(insideRegion(regions.windowRegion, r));
    // The controls of the advanced page are cut out of what pointer moves repaint.
    EXPECT_FALSE(regions.repaintRegion.contains({skin.eventListRect.x, skin.eventListRect.y}));
    // The repeat box, unlike the event list, stays in the repaint region.
    EXPECT_TRUE(regions.repaintRegion.contains({skin.repeatBoxRect.x, skin.repeatBoxRect.y}));

    // The warning has a mask of its own, so its entries are tested against that shape and not the
    // main window's.
    const Region warning = maskToRegion(image(WARNING_MASK));
    for (const LayoutEntry& e : skin.warningLayout)
        EXPECT_TRUE(insideRegion(warning, e.rect()));
}

// One picture set with the layout entries to compare in it; both ends of a range are inclusive, so
// {32, 33} covers two entries.
struct Controls {
    ImageSetNames images;
    std::span<const LayoutEntry> layout;
    std::vector<std::pair<int, int>> ranges;
};

TEST_F(ShippedSkinImagesTest, EveryControlLooksClearlyDifferentHoveredAndPressed) {
    const Skin& skin = english.skin;
    const Controls pages[] = {
        {MAIN_PAGE_IMAGES, skin.mainLayout, {{0, 26}, {32, 33}, {41, 52}, {60, 144}}},
        {ADVANCED_PAGE_IMAGES, skin.advancedLayout, {{0, 27}, {30, 32}, {34, 37}}},
        {COLOUR_PAGE_IMAGES, skin.colourLayout, {{0, 16}, {32, 32}}},
        // Every page copies the common controls from its own images.
        {ADVANCED_PAGE_IMAGES, skin.mainLayout, {{0, 19}}},
        {COLOUR_PAGE_IMAGES, skin.mainLayout, {{0, 19}}},
        {WARNING_IMAGES, skin.warningLayout, {{0, 1}}},
    };
    for (const Controls& page : pages) {
        const Image normal = image(page.images.normal);
        const Image over = image(page.images.over);
        // A set without a pressed picture has an empty name here, and its entries are compared for
        // hover only.
        const std::optional<Image> down =
            page.images.down.empty() ? std::nullopt : std::optional(image(page.images.down));
        for (const auto& [from, to] : page.ranges) {
            for (int k = from; k <= to; ++k) {
                const Rect r = page.layout[k].rect();
                EXPECT_GT(difference(normal, over, r), CLEARLY_DIFFERENT)
                    << page.images.over << " entry " << k;
                if (down) {
                    EXPECT_GT(difference(normal, *down, r), CLEARLY_DIFFERENT)
                        << page.images.down << " entry " << k;
                    // Hovered and pressed could each differ from rest and still look alike, so
                    // they are compared with each other too.
                    EXPECT_GT(difference(over, *down, r), CLEARLY_DIFFERENT)
                        << page.images.down << " against over, entry " << k;
                }
            }
        }
    }
}

TEST_F(ShippedSkinImagesTest, PickersFitTheirWindowsAndLightEveryRow) {
    const PickerGeometry picker =
        functionPickerGeometry({image(MENU_MASK).width, image(MENU_MASK).height});
    const PickerGeometry subPicker =
        subPickerGeometry({image(SUB_MENU_MASK).width, image(SUB_MENU_MASK).height}, 12);
    // The windows are 300 x 300 and 300 x 400; larger pictures would be cut off.
    EXPECT_LE(picker.windowHeight, 300);
    EXPECT_LE(picker.width, 300);
    EXPECT_LE(subPicker.windowHeight, 400);
    // Equal row heights line the second-level picker up with the row that opened it.
    EXPECT_EQ(picker.rowHeight, subPicker.rowHeight);

    for (const auto& [names, geometry] :
         {std::pair{MENU_IMAGES, picker}, std::pair{SUB_MENU_IMAGES, subPicker}}) {
        const Image normal = image(names.normal);
        const Image over = image(names.over);
        const Image down = image(names.down);
        // Fatal, because the row bands below are read from these pictures and a shorter one could
        // be read past its end.
        ASSERT_GE(normal.height, geometry.windowHeight);
        // Rows count from 1, so the last one is geometry.rows itself.
        for (int row = 1; row <= geometry.rows; ++row) {
            EXPECT_GT(difference(normal, over, geometry.rowBand(row)), CLEARLY_DIFFERENT);
            EXPECT_GT(difference(normal, down, geometry.rowBand(row)), CLEARLY_DIFFERENT);
        }
    }
}

// A picker's window shows its rows and the pixel line below them; that line is the frame's bottom
// edge, in the colour of its sides, for every number of rows a second-level picker opens with.
TEST_F(ShippedSkinImagesTest, EveryPickerWindowEndsInTheFramesBottomEdge) {
    struct Shown {
        ImageSetNames names;
        PickerGeometry geometry;
        Size limit;
    };
    const Image subMask = image(SUB_MENU_MASK);
    std::vector<Shown> pickers{
        {MENU_IMAGES, functionPickerGeometry({image(MENU_MASK).width, image(MENU_MASK).height}),
         PICKER_WINDOW_LIMIT}};
    for (int rows = 1; rows <= 12; ++rows)
        pickers.push_back({SUB_MENU_IMAGES,
                           subPickerGeometry({subMask.width, subMask.height}, rows),
                           SUB_PICKER_WINDOW_LIMIT});
    for (const Shown& picker : pickers) {
        const Image normal = image(picker.names.normal);
        const Size shown = pickerWindowSize(picker.geometry, picker.limit);
        const int bottom = shown.height - 1;
        const Rect edge{1, bottom, shown.width - 2, 1};
        long total = 0;
        for (int x = edge.x; x < edge.x + edge.width; ++x) {
            for (int c = 0; c < 3; ++c)
                total += std::abs(normal.channel(x, bottom, c) -
                                  normal.channel(0, bottom - picker.geometry.rowHeight / 2, c));
        }
        // A line one pixel high keeps only part of its colour in a JPEG, whose colours are
        // stored at half the resolution.
        EXPECT_LT(double(total) / (3.0 * edge.width), 2 * CLEARLY_DIFFERENT)
            << picker.names.normal << " with " << picker.geometry.rows << " rows";
    }
}

TEST_F(ShippedSkinImagesTest, ColourPreviewsShowTheirColourInThePreviewArea) {
    const Rect preview = english.skin.colourLayout[32].rect();
    const Image dark = image(COLOUR_PAGE_IMAGES.normal);
    for (const std::string_view name : COLOUR_PREVIEW_IMAGES) {
        const Image lit = image(name);
        // The sizes must match because difference() reads both pictures at the same coordinates.
        EXPECT_EQ(lit.width, dark.width);
        EXPECT_EQ(lit.height, dark.height);
        // The bound is lower than CLEARLY_DIFFERENT because a colour may change few channels: one
        // channel shifted by 15 averages 5, enough here but not for 12.
        EXPECT_GT(difference(dark, lit, preview), 4.0) << name;
        // Outside the preview the pictures are the page at rest.
        EXPECT_LT(difference(dark, lit, english.skin.colourLayout[0].rect()), 2.0) << name;
    }
}

} // namespace
} // namespace orbo
