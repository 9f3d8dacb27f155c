#pragma once
// Writing to a file that may be a named pipe whose reader has gone, or a socket whose peer has
// closed it, without the signal that would end the program.

#include <csignal>
#include <string_view>

namespace orbo::linux_os {

// Holds SIGPIPE back for this thread while it lives; the one raised meanwhile is taken away
// before the signal is let through again. One that was waiting already is left for its owner.
class PipeSignalHeld {
public:
    PipeSignalHeld();
    ~PipeSignalHeld();
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t before_;
    bool alreadyWaiting_ = false;
};

// Writes all of `text` to `fd`. Returns 0, or the errno of the write that failed: EPIPE when a
// pipe's reader has gone, which here never raises the signal that would end the program.
int writeWithoutPipeSignal(int fd, std::string_view text);

} // namespace orbo::linux_os
