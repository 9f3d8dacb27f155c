#pragma once

#include "platform/ThreadPriority.h"

namespace orbo::linux_os {

// Real-time round-robin scheduling where the process may use it (root, CAP_SYS_NICE or an
// RLIMIT_RTPRIO grant), otherwise the lowest nice value RLIMIT_NICE allows.
class LinuxThreadPriority : public ThreadPriority {
public:
    void raiseCurrentThread() override;
};

} // namespace orbo::linux_os
