/*
 * Builds the image paths of a set and copies parts of those images onto a canvas.
 */
#include "ui/render/ImageSet.h"

namespace orbo {

ImageSet ImageSet::in(const std::string& skinsDir, const ImageSetNames& names) {
    return {skinImagePath(skinsDir, names.normal), skinImagePath(skinsDir, names.over),
            names.down.empty() ? std::string() : skinImagePath(skinsDir, names.down)};
}

void copyPatch(Canvas& target, const std::string& sourceImage, Rect rect) {
    if (rect.empty())
        return;
    // Source and target positions are the same, so an over or down image must match the normal
    // image's layout.
    target.copyImage(sourceImage, rect, {rect.x, rect.y});
}

void drawNormal(Canvas& target, const ImageSet& images, Size size) {
    copyPatch(target, images.normal, {0, 0, size.width, size.height});
}

} // namespace orbo
