#include "platform/linux/PipeWrite.h"

#include <cerrno>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace orbo::linux_os {

namespace {

sigset_t pipeSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

} // namespace

PipeSignalHeld::PipeSignalHeld() {
    const sigset_t held = pipeSignal();
    pthread_sigmask(SIG_BLOCK, &held, &before_);
    sigset_t waiting;
    sigpending(&waiting);
    alreadyWaiting_ = sigismember(&waiting, SIGPIPE) == 1;
}

PipeSignalHeld::~PipeSignalHeld() {
    const sigset_t held = pipeSignal();
    sigset_t waiting;
    sigpending(&waiting);
    if (!alreadyWaiting_ && sigismember(&waiting, SIGPIPE) == 1) {
        const timespec now{};
        while (sigtimedwait(&held, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

int writeWithoutPipeSignal(int fd, std::string_view text) {
    const PipeSignalHeld held;
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace orbo::linux_os
