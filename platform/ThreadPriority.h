#pragma once
// Scheduling of the program's own worker threads.

namespace orbo {

class ThreadPriority {
public:
    virtual ~ThreadPriority() = default;

    // Raises the calling thread to the highest priority the process is allowed. A refusal leaves
    // the thread as it was; the caller runs on either way.
    virtual void raiseCurrentThread() = 0;
};

} // namespace orbo
