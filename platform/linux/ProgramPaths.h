#pragma once
// The running program's paths, from where its executable lies and the user's environment.

#include "app/Paths.h"

namespace orbo::linux_os {

Paths programPaths();

} // namespace orbo::linux_os
