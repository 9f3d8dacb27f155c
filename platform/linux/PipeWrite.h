#pragma once
// Writing to a file that may be a named pipe whose reader has gone.

#include <string_view>

namespace orbo::linux_os {

// Writes all of `text` to `fd`. Returns 0, or the errno of the write that failed: EPIPE when a
// pipe's reader has gone, which here never raises the signal that would end the program.
int writeWithoutPipeSignal(int fd, std::string_view text);

} // namespace orbo::linux_os
