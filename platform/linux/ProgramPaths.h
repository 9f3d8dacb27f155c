#pragma once
// The running program's paths, from where its executable lies and the user's environment, with
// the user's folder checked before anything is read from it or written to it.

#include "app/Paths.h"

namespace orbo::linux_os {

Paths programPaths();

// Why the installed layout's user folder may not be used; empty when it may, and in the build tree.
std::string userDirUnsafe(const Paths& paths);

} // namespace orbo::linux_os
