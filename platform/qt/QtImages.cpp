#include "platform/qt/QtImages.h"

#include <QImage>

namespace orbo::qt {

std::optional<Image> QtImages::load(const std::string& path) {
    const QImage decoded = cache_.get(path);
    if (decoded.isNull())
        return std::nullopt;
    // The cache holds RGB32; its pixels are unpacked straight into the bytes the caller reads.
    Image image{decoded.width(), decoded.height(), {}};
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    uint8_t* out = image.rgb.data();
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
        for (int x = 0; x < image.width; ++x) {
            *out++ = static_cast<uint8_t>(qRed(row[x]));
            *out++ = static_cast<uint8_t>(qGreen(row[x]));
            *out++ = static_cast<uint8_t>(qBlue(row[x]));
        }
    }
    return image;
}

std::optional<Size> QtImages::imageSize(const std::string& path) {
    const auto size = cache_.size(path);
    return size ? std::optional<Size>(Size{size->width(), size->height()}) : std::nullopt;
}

} // namespace orbo::qt
