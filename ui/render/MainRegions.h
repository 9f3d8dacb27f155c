#pragma once
// The main window's shape and the part of it repainted while the advanced page shows its
// controls. Built once per run, after the layout files are loaded.

#include "platform/Images.h"
#include "ui/render/Region.h"
#include "ui/skin/Skin.h"

#include <string>
#include <vector>

namespace orbo {

struct MainRegions {
    Size windowSize;       // every picture of the main window is drawn at (0, 0) with this size
    Region windowRegion;   // dark pixels of the main mask
    Region repaintRegion;  // windowRegion with the four control rectangles toggled
    bool fromMask = false; // the shape is the main mask's, which was usable
};

// The window region with the rectangles of the name box, event list, macro list and edit panel
// toggled in this order: inside the window they are cut out, in a hole they are added.
Region repaintRegionOf(const Region& windowRegion, const Skin& skin);

// Without a decodable main mask with a dark pixel that holds the main page's controls the window is
// the rectangle of the main page's normal image, so the program still opens; without either it is a
// plain rectangle that holds the main page's layout (within PLACEHOLDER_MIN_SIZE and
// PLACEHOLDER_MAX_SIZE), so the user can still reach its controls and menus.
MainRegions buildMainRegions(Images& images, const std::string& skinsDir, const Skin& skin);

inline constexpr Size PLACEHOLDER_MIN_SIZE{400, 300};
inline constexpr Size PLACEHOLDER_MAX_SIZE{1600, 1200};

// The main window's images (mask, normal, over, down) that cannot be read, or the mask without a
// dark pixel or too small for the page's controls, as full paths. The mask is as `regions` found it, so it is decoded once; the
// others are checked by their size.
std::vector<std::string> unreadableMainImages(Images& images, const std::string& skinsDir,
                                              const MainRegions& regions);

} // namespace orbo
