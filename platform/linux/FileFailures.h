#pragma once
// The system's errors as the reasons the user is told when a file is not read or written.

#include "platform/ProfileFiles.h"

#include <cstddef>
#include <string>

namespace orbo::linux_os {

FileFailure failureOf(int error);

// Why a file that readRegularFile(path, limit) gave nothing for could not be read; None when no
// file is there at all.
FileFailure whyUnreadable(const std::string& path, std::size_t limit);

} // namespace orbo::linux_os
