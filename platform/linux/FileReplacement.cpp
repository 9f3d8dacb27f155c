#include "platform/linux/FileReplacement.h"

#include "platform/linux/FileDescriptor.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orbo::linux_os {
namespace fs = std::filesystem;

// A writer holds an exclusive flock on its temporary file from the moment it exists until it
// has been renamed or removed. A temporary file that can be locked without waiting therefore
// belongs to no running writer: its writer died (the lock goes with the process) or is done.
// A cleaner that locks a file a writer has only just created removes it before the writer's
// lock; the writer sees its file gone and starts over under a new name.

namespace {

std::string temporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".tmp-";
}

std::string temporaryName(const fs::path& target) {
    static const std::uint64_t processToken =
        std::random_device{}() * 0x100000000ull ^ std::random_device{}();
    static std::atomic<std::uint64_t> counter{0};
    return temporaryPrefix(target) + std::to_string(processToken) + "-" +
           std::to_string(counter.fetch_add(1));
}

// Whether the open file is still the one under `name` in the folder.
bool stillNamed(int fd, int dirFd, const char* name) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

fs::path folderOf(const fs::path& target) {
    const fs::path parent = target.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

} // namespace

std::optional<std::string> replacementTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::optional<std::string>(path) : std::nullopt;
    if (S_ISREG(info.st_mode))
        return path;
    if (!S_ISLNK(info.st_mode))
        return std::nullopt;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return std::nullopt;
    if (::stat(resolved, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return std::string(resolved);
}

bool mayReplace(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return false;
    // Another user's file that everyone may write is still theirs: a replacement would make it
    // ours, with the mode they gave it, so it is not taken over.
    const uid_t user = ::geteuid();
    if (user != 0 && info.st_uid != user)
        return false;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

void removeStaleTemporaries(const std::string& target) {
    const fs::path targetPath(target);
    const std::string prefix = temporaryPrefix(targetPath);
    const FileDescriptor dirFd(
        ::open(folderOf(targetPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0)
        return;
    DIR* dir = ::fdopendir(::dup(dirFd.get()));
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::string_view(entry->d_name).substr(0, prefix.size()) != prefix)
            continue;
        const FileDescriptor file(::openat(
            dirFd.get(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat info {};
        if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0 &&
            stillNamed(file.get(), dirFd.get(), entry->d_name))
            ::unlinkat(dirFd.get(), entry->d_name, 0);
    }
    ::closedir(dir);
}

PendingReplacement::PendingReplacement(int dirFd, int fd, std::string name, std::string target)
    : dirFd_(dirFd), fd_(fd), name_(std::move(name)), target_(std::move(target)) {}

PendingReplacement::PendingReplacement(PendingReplacement&& other) noexcept
    : dirFd_(std::exchange(other.dirFd_, -1)), fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)), target_(std::move(other.target_)) {}

PendingReplacement::~PendingReplacement() {
    if (fd_ >= 0) {
        ::unlinkat(dirFd_, name_.c_str(), 0);
        ::close(fd_);
    }
    if (dirFd_ >= 0)
        ::close(dirFd_);
}

bool PendingReplacement::commit() {
    if (fd_ < 0)
        return false;
    if (::renameat(dirFd_, name_.c_str(), AT_FDCWD, target_.c_str()) != 0)
        return false; // the destructor removes the new file
    ::close(std::exchange(fd_, -1));
    return true;
}

std::optional<PendingReplacement> prepareReplacement(const std::string& target,
                                                     const std::string& bytes) {
    const fs::path targetPath(target);
    const FileDescriptor dirFd(
        ::open(folderOf(targetPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0)
        return std::nullopt;
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string name = temporaryName(targetPath);
        const int fd = ::openat(dirFd.get(), name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return std::nullopt;
        PendingReplacement pending(::dup(dirFd.get()), fd, std::move(name), target);
        ::flock(fd, LOCK_EX);
        if (!stillNamed(fd, dirFd.get(), pending.name_.c_str()))
            continue; // a cleaner took it for a dead writer's
        // The replacement keeps the file's owner where the process may give it away (the superuser
        // saving a user's settings); a user saving a file of the group keeps the mode only.
        if (existed)
            (void)::fchown(fd, old.st_uid, old.st_gid);
        if (writeAll(fd, bytes) && (!existed || ::fchmod(fd, old.st_mode & 07777) == 0))
            return pending;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace orbo::linux_os
