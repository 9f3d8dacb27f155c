// Any size and any pixels as a mask: the region holds exactly the dark pixels, in disjoint
// rectangles inside the image; a size the pixels do not fill gives an empty region.
// Input: width and height as two signed 16-bit numbers, then the pixel bytes.
#include "ui/render/Mask.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

bool dark(const orbo::Image& image, int x, int y) {
    for (int c = 0; c < 3; ++c)
        if (image.channel(x, y, c) <= orbo::LIGHT_THRESHOLD)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4)
        return 0;
    std::int16_t width = 0, height = 0;
    std::memcpy(&width, data, 2);
    std::memcpy(&height, data + 2, 2);
    orbo::Image image{width, height, {data + 4, data + size}};
    const orbo::Region region = orbo::maskToRegion(image);

    const bool filled =
        width > 0 && height > 0 && image.rgb.size() >= std::size_t(width) * std::size_t(height) * 3;
    if (!filled) {
        check(region.empty());
        return 0;
    }
    std::size_t area = 0, darkPixels = 0;
    for (const orbo::Rect& r : region.rects()) {
        check(r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= width &&
              r.y + r.height <= height);
        area += std::size_t(r.width) * r.height;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                check(dark(image, x, y));
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool isDark = dark(image, x, y);
            darkPixels += isDark;
            check(region.contains({x, y}) == isDark);
        }
    // Every rectangle holds only dark pixels; as many pixels as there are dark ones means
    // none overlaps another.
    check(area == darkPixels);
    return 0;
}
