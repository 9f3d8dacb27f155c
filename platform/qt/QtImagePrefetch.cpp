#include "platform/qt/QtImagePrefetch.h"

#include "ui/render/ImageSet.h"
#include "ui/render/SkinImages.h"

#include <QThread>

namespace orbo::qt {

QtImagePrefetch::QtImagePrefetch(QtImageCache& images, const std::string& skinsDir) {
    // Qt takes the first thread that uses it for the application's main thread; before the
    // application exists, that must be this one and not the decoding one.
    QThread::currentThread();
    thread_ = std::thread([this, &images, skinsDir] {
        const ImageSet page = ImageSet::in(skinsDir, MAIN_PAGE_IMAGES);
        for (const std::string& image :
             {skinImagePath(skinsDir, MAIN_MASK), page.normal, page.down}) {
            if (stopping_)
                return;
            images.get(image);
        }
    });
}

QtImagePrefetch::~QtImagePrefetch() {
    stopping_ = true;
    thread_.join();
}

} // namespace orbo::qt
