#include "platform/linux/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbo::linux_os {
namespace {

// O_NONBLOCK makes the open return at once for a FIFO without a writer; for a regular file it
// changes nothing.
int openRegular(const std::string& path, struct stat& info) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit) {
    struct stat info {};
    const int fd = openRegular(path, info);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    if (static_cast<std::size_t>(info.st_size) <= limit)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Read to the end whatever the size was when looked at, so a file that grew is not cut.
    char chunk[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            ok = false;
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return bytes;
}

} // namespace orbo::linux_os
