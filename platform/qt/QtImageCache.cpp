#include "platform/qt/QtImageCache.h"

#include "platform/linux/RegularFile.h"

#include <QByteArray>

namespace orbo::qt {
namespace {

// Far beyond any skin picture; a bigger file is not one.
constexpr std::size_t kLargestImageFile = 64u << 20;

QImage decode(const std::string& path) {
    const auto bytes = linux_os::readRegularFile(path, kLargestImageFile);
    if (!bytes)
        return {};
    QImage image = QImage::fromData(
        QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size())));
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

} // namespace

QImage QtImageCache::get(const std::string& path) {
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = images_.find(path); found != images_.end())
            return found->second;
    }
    // Two threads may decode the same file at once; the first result to arrive is kept.
    QImage image = decode(path);
    const std::lock_guard lock(mutex_);
    return images_.emplace(path, std::move(image)).first->second;
}

} // namespace orbo::qt
