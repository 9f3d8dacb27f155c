#pragma once
// Lines read from a file or a named pipe on a thread of their own, handed to a callback as they
// arrive. A pipe is opened again whenever its writer leaves, so one writer after another can feed
// the same reader; a regular file is read to its end once.

#include "platform/linux/FileDescriptor.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace orbo::linux_os {

class LineFeed {
public:
    using LineHandler = std::function<void(const std::string& line)>;

    // Nothing, with the reason in `error`, when the path is neither a readable regular file nor a
    // named pipe.
    static std::unique_ptr<LineFeed> open(const std::string& path, LineHandler onLine,
                                          std::string& error);
    ~LineFeed();
    LineFeed(const LineFeed&) = delete;
    LineFeed& operator=(const LineFeed&) = delete;

private:
    LineFeed(std::string path, int fd, bool pipe, LineHandler onLine);
    void run(int fd);

    std::string path_;
    bool pipe_;
    LineHandler onLine_;
    FileDescriptor stop_;
    std::thread thread_;
};

} // namespace orbo::linux_os
