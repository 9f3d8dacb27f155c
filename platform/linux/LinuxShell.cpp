#include "platform/linux/LinuxShell.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace orbo::linux_os {

namespace {

constexpr std::array<const char*, 5> calculators = {"gnome-calculator", "kcalc", "galculator",
                                                    "mate-calc", "xcalc"};
constexpr std::array<const char*, 5> terminals = {"x-terminal-emulator", "gnome-terminal",
                                                  "konsole", "xfce4-terminal", "xterm"};

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Only async-signal-safe calls from here on: the parent may have other threads holding locks.
[[noreturn]] void execInNewSession(const char* program, const char* argument) {
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull > 0) {
        ::dup2(devNull, STDIN_FILENO);
        ::close(devNull);
    }
    // The mouse's device nodes and the single-instance socket must not stay open in the program.
    ::close_range(3, ~0U, 0);
    char* const argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    ::execv(program, argv);
    ::_exit(127);
}

} // namespace

std::span<const char* const> programCandidates(SystemProgram program) {
    switch (program) {
    case SystemProgram::calculator:
        return calculators;
    case SystemProgram::commandShell:
        return terminals;
    }
    return {};
}

std::string findProgram(std::span<const char* const> candidates, std::string_view pathVariable) {
    for (const char* name : candidates) {
        std::string_view rest = pathVariable;
        while (true) {
            const auto colon = rest.find(':');
            const std::string_view folder = rest.substr(0, colon);
            if (folder.starts_with('/')) {
                std::string path(folder);
                if (!path.ends_with('/'))
                    path += '/';
                path += name;
                if (isExecutableFile(path))
                    return path;
            }
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
    }
    return {};
}

void startDetached(const std::string& program, const std::string& argument) {
    const pid_t child = ::fork();
    if (child < 0)
        return;
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            execInNewSession(program.c_str(), argument.empty() ? nullptr : argument.c_str());
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

bool startWatched(const std::string& program, const std::string& argument, int patienceMs) {
    // The middle process waits for the program for a while and reports by its exit status; the
    // program itself outlives it, as under startDetached.
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild < 0)
            ::_exit(1);
        if (grandchild == 0)
            execInNewSession(program.c_str(), argument.empty() ? nullptr : argument.c_str());
        constexpr long STEP_MS = 10;
        const timespec step{0, STEP_MS * 1000 * 1000};
        for (long waited = 0; waited < patienceMs; waited += STEP_MS) {
            int status = 0;
            const pid_t done = ::waitpid(grandchild, &status, WNOHANG);
            if (done == grandchild)
                ::_exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
            if (done < 0 && errno != EINTR)
                ::_exit(1);
            ::nanosleep(&step, nullptr);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void LinuxShell::launchProgram(SystemProgram program) {
    const char* pathVariable = std::getenv("PATH");
    const std::string path =
        findProgram(programCandidates(program), pathVariable ? pathVariable : "");
    if (!path.empty())
        startDetached(path);
}

bool LinuxShell::openUrl(const std::string& url) {
    static constexpr std::array<const char*, 1> opener = {"xdg-open"};
    // A desktop without a handler for web addresses makes the opener fail at once; one that has
    // a handler may keep the opener running as long as the browser it started.
    static constexpr int OPENER_PATIENCE_MS = 2000;
    const char* pathVariable = std::getenv("PATH");
    const std::string program = findProgram(opener, pathVariable ? pathVariable : "");
    // The address is the opener's one argument; no shell reads it.
    return !program.empty() && !url.empty() && startWatched(program, url, OPENER_PATIENCE_MS);
}

} // namespace orbo::linux_os
