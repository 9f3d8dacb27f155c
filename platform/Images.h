#pragma once
// Decoded pixels of skin images, for the code that reads them (masks, sizes). Painting does not go
// through here: the Canvas copies from images by path and the backend caches what it decodes.

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orbo {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // width * height * 3 bytes, rows top to bottom

    uint8_t channel(int x, int y, int c) const {
        return rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c];
    }
};

class Images {
public:
    virtual ~Images() = default;
    // The decoded picture, or nothing when the file is missing or cannot be decoded.
    virtual std::optional<Image> load(const std::string& path) = 0;
    // The picture's size, or nothing when the file is missing or holds no picture: what a check
    // for a readable file or a window's size needs, which a backend can learn from the file's
    // header without decoding it.
    virtual std::optional<Size> imageSize(const std::string& path) {
        const auto image = load(path);
        return image ? std::optional<Size>(Size{image->width, image->height}) : std::nullopt;
    }
};

} // namespace orbo
