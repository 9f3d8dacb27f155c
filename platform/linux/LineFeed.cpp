#include "platform/linux/LineFeed.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>

namespace orbo::linux_os {
namespace {

// A writer that never ends its line cannot make the reader hold more than this.
constexpr std::size_t longestLine = 4096;

// Non-blocking, so opening a pipe does not wait for its writer and nothing else can block.
int openForFeed(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

} // namespace

std::unique_ptr<LineFeed> LineFeed::open(const std::string& path, LineHandler onLine,
                                         std::string& error) {
    const int fd = openForFeed(path);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISREG(info.st_mode))) {
        error = fd < 0 ? std::strerror(errno) : "not a regular file or a named pipe";
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<LineFeed>(
        new LineFeed(path, fd, S_ISFIFO(info.st_mode), std::move(onLine)));
}

LineFeed::LineFeed(std::string path, int fd, bool pipe, LineHandler onLine)
    : path_(std::move(path)), pipe_(pipe), onLine_(std::move(onLine)),
      stop_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), thread_([this, fd] { run(fd); }) {}

LineFeed::~LineFeed() {
    signal(stop_.get());
    thread_.join();
}

void LineFeed::run(int firstFd) {
    auto fd = std::make_unique<FileDescriptor>(firstFd);
    std::string pending;
    char chunk[512];
    for (;;) {
        pollfd fds[2] = {{fd->get(), POLLIN, 0}, {stop_.get(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        const ssize_t got = ::read(fd->get(), chunk, sizeof chunk);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got > 0) {
            pending.append(chunk, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                onLine_(pending.substr(0, end));
                pending.erase(0, end + 1);
            }
            if (pending.size() > longestLine) {
                onLine_(pending);
                pending.clear();
            }
            continue;
        }
        // The end of the file, or the pipe's writer left: a last line without its newline counts.
        if (!pending.empty())
            onLine_(pending);
        pending.clear();
        if (!pipe_)
            return;
        fd = std::make_unique<FileDescriptor>(openForFeed(path_));
        if (fd->get() < 0)
            return;
    }
}

} // namespace orbo::linux_os
