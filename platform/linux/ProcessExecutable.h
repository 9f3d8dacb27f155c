#pragma once
// The executable a process of this machine runs, as a program profile names it.

#include <string>

namespace orbo::linux_os {

// The file name of /proc/PID/exe's target; empty when the process is gone, is not ours to
// inspect, or pid is no process id.
std::string executableOf(int pid);

} // namespace orbo::linux_os
