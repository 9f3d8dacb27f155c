#include "platform/linux/Process.h"

#include <filesystem>
#include <system_error>

namespace orbo::linux_os {

std::string executablePath() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

} // namespace orbo::linux_os
