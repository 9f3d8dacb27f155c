#pragma once
// What the running process knows of itself and of its user.

#include <string>

namespace orbo::linux_os {

// Full path of the running executable, from /proc/self/exe; empty when it cannot be read.
std::string executablePath();

// The variable's value; empty when it is not set.
std::string environmentValue(const char* name);

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string configHome();

} // namespace orbo::linux_os
