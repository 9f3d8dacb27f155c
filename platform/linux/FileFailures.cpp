#include "platform/linux/FileFailures.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbo::linux_os {

FileFailure failureOf(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return FileFailure::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return FileFailure::NoSpace;
    case EROFS:
        return FileFailure::ReadOnlyFileSystem;
    case EISDIR:
    case ENOTDIR:
    case ELOOP:
    case ENXIO:
        return FileFailure::NotRegularFile;
    case EFBIG:
        return FileFailure::TooLarge;
    default:
        return FileFailure::Other;
    }
}

FileFailure whyUnreadable(const std::string& path, std::size_t limit) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? FileFailure::None : failureOf(errno);
    if (!S_ISREG(info.st_mode))
        return FileFailure::NotRegularFile;
    if (static_cast<std::size_t>(info.st_size) > limit)
        return FileFailure::TooLarge;
    if (::access(path.c_str(), R_OK) != 0)
        return failureOf(errno);
    return FileFailure::Other;
}

} // namespace orbo::linux_os
