#pragma once
// Skin images decoded by Qt's image readers (JPEG among them), through the cache the canvases
// share, so a mask read again at each popup opening is decoded once. Sizes come from the files'
// headers until a picture is decoded for its first paint.

#include "platform/Images.h"
#include "platform/qt/QtImageCache.h"

namespace orbo::qt {

class QtImages : public Images {
public:
    explicit QtImages(QtImageCache& cache) : cache_(cache) {}
    std::optional<Image> load(const std::string& path) override;
    std::optional<Size> imageSize(const std::string& path) override;

private:
    QtImageCache& cache_;
};

} // namespace orbo::qt
