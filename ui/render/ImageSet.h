#pragma once
// The drawing pattern of every skinned surface: start the back buffer from the normal image, copy
// the patches of hovered, pressed or selected controls from the over or down image, draw the
// texts, then show the buffer.

#include "platform/Canvas.h"
#include "ui/render/SkinImages.h"

#include <string>

namespace orbo {

struct ImageSet {
    std::string normal;
    std::string over;
    std::string down;

    static ImageSet in(const std::string& skinsDir, const ImageSetNames& names);
};

// Copies the rectangle of `sourceImage` to the same place of the canvas; nothing for an empty
// rectangle.
void copyPatch(Canvas& target, const std::string& sourceImage, Rect rect);

// Starts a paint: the normal image over the whole surface of the given size.
void drawNormal(Canvas& target, const ImageSet& images, Size size);

} // namespace orbo
