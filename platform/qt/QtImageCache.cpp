#include "platform/qt/QtImageCache.h"

#include <QString>

namespace orbo::qt {

QImage QtImageCache::get(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto found = images_.find(path);
    if (found == images_.end()) {
        QImage image(QString::fromStdString(path));
        if (!image.isNull())
            image = image.convertToFormat(QImage::Format_RGB32);
        found = images_.emplace(path, std::move(image)).first;
    }
    return found->second;
}

} // namespace orbo::qt
