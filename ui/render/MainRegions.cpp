#include "ui/render/MainRegions.h"

#include "ui/render/Mask.h"
#include "ui/render/SkinImages.h"

namespace orbo {

Region repaintRegionOf(const Region& windowRegion, const Skin& skin) {
    Region region = windowRegion;
    region.toggle(skin.nameBoxRect);
    region.toggle(skin.eventListRect);
    region.toggle(skin.macroListRect);
    region.toggle(skin.editPanelRect);
    return region;
}

MainRegions buildMainRegions(Images& images, const std::string& skinsDir, const Skin& skin) {
    MainRegions regions;
    if (const auto mask = images.load(skinImagePath(skinsDir, MAIN_MASK))) {
        regions.windowSize = {mask->width, mask->height};
        regions.windowRegion = maskToRegion(*mask);
    } else if (const auto normal = images.load(skinImagePath(skinsDir, MAIN_PAGE_IMAGES.normal))) {
        regions.windowSize = {normal->width, normal->height};
        regions.windowRegion = Region::fromRect({0, 0, normal->width, normal->height});
    }
    regions.repaintRegion = repaintRegionOf(regions.windowRegion, skin);
    return regions;
}

} // namespace orbo
