#include "platform/qt/QtImageCache.h"

#include "platform/linux/RegularFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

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
    // Colour JPEGs decode as RGB32 already, so this copies only what came otherwise (grey).
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

std::optional<QSize> headerSize(const std::string& path) {
    auto bytes = linux_os::readRegularFile(path, kLargestImageFile);
    if (!bytes)
        return std::nullopt;
    QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return size;
}

} // namespace

QImage QtImageCache::get(const std::string& path) {
    {
        std::unique_lock lock(mutex_);
        // The start-up asks for the pictures the prefetch is decoding; decoding one twice at
        // once would only share the processor between two copies of the same work.
        decoded_.wait(lock, [&] { return !decoding_.contains(path); });
        if (const auto found = images_.find(path); found != images_.end())
            return found->second;
        decoding_.insert(path);
    }
    // Whatever way the decode ends, the waiters are let go.
    struct Done {
        QtImageCache& cache;
        const std::string& path;
        ~Done() {
            const std::lock_guard lock(cache.mutex_);
            cache.decoding_.erase(path);
            cache.decoded_.notify_all();
        }
    };
    QImage image;
    {
        const Done done{*this, path};
        image = decode(path);
        const std::lock_guard lock(mutex_);
        image = images_.emplace(path, image).first->second;
    }
    return image;
}

std::optional<QSize> QtImageCache::size(const std::string& path) {
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = images_.find(path); found != images_.end())
            return found->second.isNull() ? std::nullopt : std::optional(found->second.size());
        if (const auto found = sizes_.find(path); found != sizes_.end())
            return found->second;
    }
    const std::optional<QSize> size = headerSize(path);
    const std::lock_guard lock(mutex_);
    return sizes_.emplace(path, size).first->second;
}

void QtImageCache::forget(const std::string& path) {
    const std::lock_guard lock(mutex_);
    images_.erase(path);
    sizes_.erase(path);
}

} // namespace orbo::qt
