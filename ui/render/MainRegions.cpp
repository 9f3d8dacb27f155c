#include "ui/render/MainRegions.h"

#include "ui/render/Mask.h"
#include "ui/render/SkinImages.h"

#include <algorithm>
#include <optional>

namespace orbo {

Region repaintRegionOf(const Region& windowRegion, const Skin& skin) {
    Region region = windowRegion;
    region.toggle(skin.nameBoxRect);
    region.toggle(skin.eventListRect);
    region.toggle(skin.macroListRect);
    region.toggle(skin.editPanelRect);
    return region;
}

namespace {

std::optional<Image> usableMask(Images& images, const std::string& path) {
    auto mask = images.load(path);
    if (mask && !hasWindowPixel(*mask))
        mask.reset();
    return mask;
}

} // namespace

MainRegions buildMainRegions(Images& images, const std::string& skinsDir, const Skin& skin) {
    MainRegions regions;
    if (const auto mask = usableMask(images, skinImagePath(skinsDir, MAIN_MASK))) {
        regions.windowSize = {mask->width, mask->height};
        regions.windowRegion = maskToRegion(*mask);
        regions.fromMask = true;
    } else if (const auto normal =
                   images.imageSize(skinImagePath(skinsDir, MAIN_PAGE_IMAGES.normal))) {
        regions.windowSize = *normal;
        regions.windowRegion = Region::fromRect({0, 0, normal->width, normal->height});
    } else {
        Size size = PLACEHOLDER_MIN_SIZE;
        // A damaged layout file must not make a window larger than any screen.
        const auto reach = [](int at, int extent, int most) {
            return static_cast<int>(
                std::clamp(static_cast<long long>(at) + extent, 0LL, static_cast<long long>(most)));
        };
        for (const LayoutEntry& entry : skin.mainLayout) {
            size.width =
                std::max(size.width, reach(entry.x, entry.width, PLACEHOLDER_MAX_SIZE.width));
            size.height =
                std::max(size.height, reach(entry.y, entry.height, PLACEHOLDER_MAX_SIZE.height));
        }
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
