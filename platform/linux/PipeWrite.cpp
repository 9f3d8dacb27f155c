#include "platform/linux/PipeWrite.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace orbo::linux_os {

// The signal is held back for this thread during the write; the one the write raised is taken
// away before it is let through again. One that was waiting already is left for its owner.
int writeWithoutPipeSignal(int fd, std::string_view text) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigset_t waiting;
    sigpending(&waiting);
    const bool alreadyWaiting = sigismember(&waiting, SIGPIPE) == 1;

    int error = 0;
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    if (error == EPIPE && !alreadyWaiting) {
        const timespec now{};
        while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return error;
}

} // namespace orbo::linux_os
