#pragma once
// The main page's first frame needs its mask (for the window's shape) and its normal and pressed
// pictures. Their decoding starts as soon as the program knows where its skin is, on a thread of
// its own, so that it runs beside the toolkit's own start-up instead of after it. The hovered
// look waits for the pointer.

#include "platform/qt/QtImageCache.h"

#include <atomic>
#include <string>
#include <thread>

namespace orbo::qt {

class QtImagePrefetch {
public:
    QtImagePrefetch(QtImageCache& images, const std::string& skinsDir);
    // Waits for the picture being decoded, if any; the cache reads regular files only, so each
    // decode ends.
    ~QtImagePrefetch();

    QtImagePrefetch(const QtImagePrefetch&) = delete;
    QtImagePrefetch& operator=(const QtImagePrefetch&) = delete;

private:
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace orbo::qt
