#pragma once
// Decoded skin pictures kept between paints, keyed by path: the skin does not change while the
// program runs, so each file is decoded once. A file that cannot be decoded is remembered too.
// Only regular files are read, so a FIFO or a device in an image's place reads as missing, and
// the lock guards only the table: a slow decode on one thread never holds up another.

#include <QImage>

#include <map>
#include <mutex>
#include <string>

namespace orbo::qt {

class QtImageCache {
public:
    // The decoded picture; a null image when the file is missing or undecodable.
    QImage get(const std::string& path);

private:
    std::mutex mutex_;
    std::map<std::string, QImage> images_;
};

} // namespace orbo::qt
