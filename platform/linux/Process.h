#pragma once

#include <string>

namespace orbo::linux_os {

// Full path of the running executable, from /proc/self/exe; empty when it cannot be read.
std::string executablePath();

} // namespace orbo::linux_os
