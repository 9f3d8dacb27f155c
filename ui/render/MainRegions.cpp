#include "ui/render/MainRegions.h"

#include "ui/render/Mask.h"
#include "ui/render/SkinImages.h"

#include <algorithm>
#include <optional>

namespace orbo {

Region repaintRegionOf(const Region& windowRegion, const Skin& skin) {
    Region region = windowRegion;
    // Each call flips pixels, so where two of these rectangles overlap the pixel flips twice and
    // ends as it was in the window region. An empty rectangle changes nothing.
    region.toggle(skin.nameBoxRect);
    region.toggle(skin.eventListRect);
    region.toggle(skin.macroListRect);
    region.toggle(skin.editPanelRect);
    return region;
}

namespace {

// How far right and down the main page's controls reach. A damaged layout file must not make a
// window larger than any screen.
Size controlsReach(const Skin& skin) {
    const auto reach = [](int at, int extent, int most) {
        return static_cast<int>(
            std::clamp(static_cast<long long>(at) + extent, 0LL, static_cast<long long>(most)));
    };
    Size size{0, 0};
    for (const LayoutEntry& entry : skin.mainLayout) {
        size.width = std::max(size.width, reach(entry.x, entry.width, PLACEHOLDER_MAX_SIZE.width));
        size.height =
            std::max(size.height, reach(entry.y, entry.height, PLACEHOLDER_MAX_SIZE.height));
    }
    return size;
}

// A mask without a dark pixel, or too small to hold the page's controls (a 1×1 picture), would
// make a window nobody can see or use: it counts as missing.
std::optional<Image> usableMask(Images& images, const std::string& path, const Skin& skin) {
    auto mask = images.load(path);
    const Size reach = controlsReach(skin);
    if (mask &&
        (!hasWindowPixel(*mask) || mask->width < reach.width || mask->height < reach.height))
        mask.reset();
    return mask;
}

} // namespace

MainRegions buildMainRegions(Images& images, const std::string& skinsDir, const Skin& skin) {
    MainRegions regions;
    if (const auto mask = usableMask(images, skinImagePath(skinsDir, MAIN_MASK), skin)) {
        regions.windowSize = {mask->width, mask->height};
        regions.windowRegion = maskToRegion(*mask);
        regions.fromMask = true;
    } else if (const auto normal =
                   images.imageSize(skinImagePath(skinsDir, MAIN_PAGE_IMAGES.normal))) {
        regions.windowSize = *normal;
        regions.windowRegion = Region::fromRect({0, 0, normal->width, normal->height});
    } else {
        const Size reach = controlsReach(skin);
        const Size size{std::max(PLACEHOLDER_MIN_SIZE.width, reach.width),
                        std::max(PLACEHOLDER_MIN_SIZE.height, reach.height)};
        regions.windowSize = size;
        regions.windowRegion = Region::fromRect({0, 0, size.width, size.height});
    }
    regions.repaintRegion = repaintRegionOf(regions.windowRegion, skin);
    return regions;
}

std::vector<std::string> unreadableMainImages(Images& images, const std::string& skinsDir,
                                              const MainRegions& regions) {
    std::vector<std::string> unreadable;
    for (const std::string_view name :
         {MAIN_MASK, MAIN_PAGE_IMAGES.normal, MAIN_PAGE_IMAGES.over, MAIN_PAGE_IMAGES.down}) {
        std::string path = skinImagePath(skinsDir, name);
        if (!(name == MAIN_MASK ? regions.fromMask : images.imageSize(path).has_value()))
            unreadable.push_back(std::move(path));
    }
    return unreadable;
}

} // namespace orbo
