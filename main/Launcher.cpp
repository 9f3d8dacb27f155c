// The command users, the desktop entry and the service run. The program itself lies among the
// private executables: loading it and its toolkit takes the dynamic loader milliseconds before
// any code of its own runs, and a termination signal in that time (a logout, the service stopped,
// Ctrl+C) would end it by the signal's default action, without its exit sequence and without its
// line. This command is linked statically, so it runs a fraction of a millisecond after its
// start, holds those signals back and starts the program in its place: the program inherits them
// blocked, still pending, and takes them once it can end properly.
//
// It uses the C library alone, and passes on its name, its arguments and the environment as they
// came.

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// What a shell answers when it cannot run a command.
constexpr int kCannotRun = 127;

int cannotRun(const char* what, int error) {
    std::fprintf(stderr, "ORBO_GMouse: cannot run %s: %s\n", what, std::strerror(error));
    return kCannotRun;
}

} // namespace

int main(int, char** argv) {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGHUP);
    sigprocmask(SIG_BLOCK, &held, nullptr);

    // Found from where this command really lies, so a link to it elsewhere (in ~/bin, in
    // /usr/local/bin) starts the program that was installed with it.
    static const char program[] = "/" ORBO_PROGRAM_FROM_BIN "/ORBO_GMouse";
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0)
        return cannotRun("the program (/proc/self/exe, where this command lies, is unknown)",
                         errno);
    if (static_cast<size_t>(length) >= sizeof path - sizeof program)
        return cannotRun("the program (the path of this command is too long)", ENAMETOOLONG);
    // The kernel names the command by its full path: the program's place takes the place of the
    // command's last separator and name.
    size_t separator = static_cast<size_t>(length) - 1;
    while (separator > 0 && path[separator] != '/')
        --separator;
    std::memcpy(path + separator, program, sizeof program);

    ::execv(path, argv);
    return cannotRun(path, errno);
}
