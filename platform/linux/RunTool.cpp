/*
 * Starts a program with its output and error streams on two pipes, reads both until they close,
 * and then collects the exit status. The order matters: the parent's write ends are closed before
 * drain(), which would otherwise never see the end, and waiting comes after it, since a tool
 * facing a full pipe would never exit. Failures before the start leave the result as it was
 * constructed, with ran false.
 */
#include "platform/linux/RunTool.h"

#include "platform/linux/LinuxShell.h"

#include <cstdlib>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orbo::linux_os {

namespace {

// Reads both pipes to their ends; the tool may fill either first.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not just POLLIN: a closed pipe may report only a hang-up,
            // and the read then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char chunk[512];
            const auto n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                sinks[i]->append(chunk, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // poll() skips negative descriptors, so a finished pipe no longer wakes the loop
                // while the other is still open.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

} // namespace

std::string ToolResult::failure(const std::string& program) const {
    if (!ran)
        return program + " could not be run";
    // Standard error is preferred, with standard output as the fallback. For swaymsg, an error
    // text of "bad value" followed by more lines gives "swaymsg: bad value"; with both texts empty
    // and status 2 it gives "swaymsg failed with status 2".
    const std::string& said = err.empty() ? out : err;
    const std::string line = said.substr(0, said.find('\n'));
    return program + (line.empty() ? " failed with status " + std::to_string(status) : ": " + line);
}

ToolResult runTool(const std::vector<std::string>& command) {
    ToolResult result;
    int outPipe[2], errPipe[2];
    if (command.empty() || ::pipe2(outPipe, O_CLOEXEC) != 0)
        return result;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return result;
    }
    // Looked up as the shell operations look programs up: never in the working folder.
    const char* name[] = {command[0].c_str()};
    const char* path = std::getenv("PATH");
    const std::string program =
        command[0].find('/') != std::string::npos ? command[0]
                                                   : findProgram(name, path != nullptr ? path : "");
    std::vector<char*> argv;
    for (const auto& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 lose the close-on-exec flag, so the tool keeps these two while the
    // original pipe ends close when it starts.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The signals this program holds back for its own exit sequence are the tool's as usual.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = -1;
    // posix_spawn() returns the error number itself, so a program that was not found can be given
    // as ENOENT in the same way.
    const int spawned =
        program.empty() ? ENOENT
                        : ::posix_spawn(&child, program.c_str(), &actions, &attributes,
                                        argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (spawned == 0)
        drain(outPipe[0], errPipe[0], result.out, result.err);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    if (spawned != 0)
        return result;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A tool ended by a signal has no exit status; it counts as not run and gets -1.
    result.ran = WIFEXITED(status);
    result.status = result.ran ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace orbo::linux_os
