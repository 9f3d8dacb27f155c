/*
 * Turns a mask image into a window region by scanning each row for runs of dark pixels. Both
 * public functions first check the image's size against its data and treat a malformed one as
 * having no window pixel.
 */
#include "ui/render/Mask.h"

namespace orbo {
namespace {

bool isWindowPixel(const Image& image, int x, int y) {
    return image.channel(x, y, 0) <= LIGHT_THRESHOLD || image.channel(x, y, 1) <= LIGHT_THRESHOLD ||
           image.channel(x, y, 2) <= LIGHT_THRESHOLD;
}

bool wellFormed(const Image& mask) {
    // The cast widens the product before it is computed. Pixel reads rely on this check having
    // passed.
    return mask.width > 0 && mask.height > 0 &&
           mask.rgb.size() >= static_cast<std::size_t>(mask.width) * mask.height * 3;
}

} // namespace

bool hasWindowPixel(const Image& mask) {
    if (!wellFormed(mask))
        return false;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (isWindowPixel(mask, x, y))
                return true;
    return false;
}

Region maskToRegion(const Image& mask) {
    Region region;
    if (!wellFormed(mask))
        return region;
    for (int y = 0; y < mask.height; ++y) {
        std::vector<Region::Span> spans;
        int x = 0;
        while (x < mask.width) {
            while (x < mask.width && !isWindowPixel(mask, x, y))
                ++x;
            // Dark pixels in columns 2 to 4 give the span {2, 5}: x stops one past the run.
            const int left = x;
            while (x < mask.width && isWindowPixel(mask, x, y))
                ++x;
            if (x > left)
                spans.push_back({left, x});
        }
        region.appendRow(y, std::move(spans));
    }
    return region;
}

} // namespace orbo
