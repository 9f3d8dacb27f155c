#pragma once
// Decoded skin pictures kept between paints, keyed by path: the skin does not change while the
// program runs, so each file is decoded once, on its first use. A file that cannot be decoded is
// remembered too. Only regular files are read, so a FIFO or a device in an image's place reads as
// missing, and so every decode ends: a thread that asks for a picture another is decoding waits
// for that decode, and the lock guards only the tables, so no decode holds up one of another file.

#include <QImage>
#include <QSize>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace orbo::qt {

class QtImageCache {
public:
    // The decoded picture, in the format the canvases paint; a null image when the file is
    // missing or undecodable.
    QImage get(const std::string& path);

    // The picture's size from what is decoded already or else from the file's header, which
    // decodes nothing; nothing when the file is missing or no picture. Kept like the pictures.
    std::optional<QSize> size(const std::string& path);

    // Lets go of a picture that will not be asked for again; a later get decodes it anew.
    void forget(const std::string& path);

private:
    std::mutex mutex_;
    std::map<std::string, QImage> images_;
    std::map<std::string, std::optional<QSize>> sizes_;
    std::set<std::string> decoding_;
    std::condition_variable decoded_;
};

} // namespace orbo::qt
