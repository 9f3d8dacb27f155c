#pragma once
// Scheduling of the program's own worker threads.

#include <string>

namespace orbo {

class ThreadPriority {
public:
    virtual ~ThreadPriority() = default;

    // Raises the calling thread to the highest priority the process is allowed. A refusal leaves
    // the thread as it was; the caller runs on either way.
    virtual void raiseCurrentThread() = 0;

    // What a raised thread gets on this machine, in a few words: the outcome of the last raise,
    // or of a trial on a short-lived thread when there was none yet.
    virtual std::string status() = 0;
};

} // namespace orbo
