/*
 * Gathers facts about the process and its user from /proc, the environment and the password
 * database; executablePath() and environmentValue() turn a failed lookup into an empty string.
 */
#include "platform/linux/Process.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace orbo::linux_os {

std::string executablePath() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string configHome() {
    // A relative XDG path is to be ignored.
    const std::string configured = environmentValue("XDG_CONFIG_HOME");
    if (!configured.empty() && configured.front() == '/')
        return configured;
    std::string home = environmentValue("HOME");
    // An unset HOME and an empty one look the same here, so both fall back to the password entry's
    // folder.
    if (home.empty())
        if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir)
            home = entry->pw_dir;
    return home + "/.config";
}

} // namespace orbo::linux_os
