#include "platform/linux/ProcessExecutable.h"

#include <climits>
#include <string_view>
#include <unistd.h>

namespace orbo::linux_os {

std::string executableOf(int pid) {
    if (pid <= 0)
        return {};
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
        return {};
    std::string_view path(target, static_cast<std::size_t>(length));
    // The kernel marks an executable replaced on disk since the process started.
    constexpr std::string_view deleted = " (deleted)";
    if (path.size() > deleted.size() && path.substr(path.size() - deleted.size()) == deleted)
        path.remove_suffix(deleted.size());
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace orbo::linux_os
