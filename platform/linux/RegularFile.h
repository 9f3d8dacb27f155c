#pragma once
// Reading a file that outside hands may have replaced: only a regular file is read, and it is
// looked at without blocking first, so that a FIFO or a device in its place cannot hang the
// reader.

#include <cstddef>
#include <optional>
#include <string>

namespace orbo::linux_os {

// The whole file, or nothing when it is missing, unreadable, not a regular file, or longer than
// `limit` bytes.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit);

} // namespace orbo::linux_os
