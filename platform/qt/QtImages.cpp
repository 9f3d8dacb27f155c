/*
 * Turns a cached picture into the library's tightly packed RGB bytes, or nullopt when the cache
 * has a null image.
 */
#include "platform/qt/QtImages.h"

#include <QImage>

#include <cstring>

namespace orbo::qt {

std::optional<Image> QtImages::load(const std::string& path) {
    const QImage cached = cache_.get(path);
    if (cached.isNull())
        return std::nullopt;
    const QImage decoded = cached.convertToFormat(QImage::Format_RGB888);
    Image image{decoded.width(), decoded.height(), {}};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    image.rgb.resize(rowBytes * image.height);
    // Copied by row because QImage pads scan lines to four bytes: width 5 uses 15 of 16.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgb.data() + rowBytes * y, decoded.constScanLine(y), rowBytes);
    return image;
}

} // namespace orbo::qt
