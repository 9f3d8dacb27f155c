#include "ui/pages/ColourPainter.h"

#include "ui/pages/PagePainter.h"
#include "ui/render/SkinImages.h"
#include "ui/skin/ColourEntries.h"

namespace orbo {
namespace {

// The full-window picture whose preview area shows lighting colour `colour`: colours 0 and 1 are
// the page's over and down images, the others have pictures of their own.
std::string previewImage(const std::string& skinsDir, const ImageSet& images, int colour) {
    if (colour == 0)
        return images.over;
    if (colour == 1)
        return images.down;
    const auto picture = static_cast<std::size_t>(colour - 2);
    return picture < COLOUR_PREVIEW_IMAGES.size()
               ? skinImagePath(skinsDir, COLOUR_PREVIEW_IMAGES[picture])
               : images.normal;
}

} // namespace

void paintColourPageState(const PageLayer& layer, const Profile& profile, PreviewLook preview,
                          const std::string& skinsDir) {
    using namespace colourEntry;
    paintHoveredEntry(layer.canvas, layer.images, layer.layout, layer.hotId, layer.mouseDown);
    layer.copy(layer.images.down, mode(profile.ledMode));
    if (ledModeHasSpeed(profile.ledMode))
        layer.copy(layer.images.down, speed(profile.ledCycleTime));
    for (int colour = 0; colour < kCycleColours; ++colour)
        if (profile.cycleColourEnabled[colour])
            layer.copy(layer.images.down, COLOUR_FIRST + colour);
    layer.copy(preview.dark ? layer.images.normal
                            : previewImage(skinsDir, layer.images, preview.colour),
               PREVIEW);
}

} // namespace orbo
