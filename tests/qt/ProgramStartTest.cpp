// The command users run, started as a shell starts it: what it passes on to the program, how it
// fails, and a termination signal that comes while the program is still being loaded.

#include "RunTree.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orbo::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program started as a shell starts it, its standard output and error in files of their own.
// Given a signal, it is started traced instead, and the signal is sent the moment the dynamic
// loader is to take over: when an image begins whose interpreter the kernel mapped beside it,
// before a single instruction of it, or of anything it loads, has run.
class Started {
public:
    Started(const std::string& path, std::vector<std::string> arguments,
            std::vector<std::string> environment, const fs::path& outputs, int signalAtLoad = 0)
        : out_(outputs / "out"), err_(outputs / "err") {
        std::vector<char*> argv, envp;
        for (std::string& each : arguments)
            argv.push_back(each.data());
        argv.push_back(nullptr);
        for (std::string& each : environment)
            envp.push_back(each.data());
        envp.push_back(nullptr);
        if (signalAtLoad == 0) {
            posix_spawn_file_actions_t files;
            posix_spawn_file_actions_init(&files);
            posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out_.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err_.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (::posix_spawn(&pid_, path.c_str(), &files, nullptr, argv.data(), envp.data()) != 0)
                pid_ = -1;
            posix_spawn_file_actions_destroy(&files);
            return;
        }
        const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            // Untraced, it would run on unsignalled: nothing is started then.
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                ::_exit(126);
            ::execve(path.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out);
        ::close(err);
        signalAsTheLoaderTakesOver(signalAtLoad);
    }
    ~Started() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    // Whether the signal was sent as the loader was to take over.
    bool signalled() const { return signalled_; }

    // The wait status once it ended before the deadline, else nothing.
    std::optional<int> waitForEnd(Clock::time_point deadline) {
        while (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return status;
            }
            if (Clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

    std::string out() const { return contentsOf(out_); }
    std::string err() const { return contentsOf(err_); }

private:
    // Each exec stops the traced process before the new image runs; one with a file mapped beside
    // the executable has its interpreter there, which has yet to run.
    void signalAsTheLoaderTakesOver(int signal) {
        bool optionsSet = false;
        int status = 0;
        while (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && WIFSTOPPED(status)) {
            const bool exec = WSTOPSIG(status) == SIGTRAP &&
                              (!optionsSet || status >> 8 == (SIGTRAP | PTRACE_EVENT_EXEC << 8));
            if (!optionsSet) {
                ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
                optionsSet = true;
            }
            if (exec && interpreterMapped()) {
                ::kill(pid_, signal);
                signalled_ = true;
                ::ptrace(PTRACE_DETACH, pid_, nullptr, nullptr);
                return;
            }
            // A signal the process got meanwhile is its own to take.
            const long passOn = exec ? 0 : WSTOPSIG(status);
            ::ptrace(PTRACE_CONT, pid_, nullptr, reinterpret_cast<void*>(passOn));
        }
        if (pid_ > 0 && (WIFEXITED(status) || WIFSIGNALED(status))) {
            ended_ = true;
            pid_ = -1;
        }
    }

    bool interpreterMapped() const {
        const std::string proc = "/proc/" + std::to_string(pid_);
        std::error_code error;
        const std::string executable = fs::read_symlink(proc + "/exe", error).string();
        std::ifstream maps(proc + "/maps");
        for (std::string line; std::getline(maps, line);) {
            const auto file = line.find(" /");
            if (file != std::string::npos && line.substr(file + 1) != executable)
                return true;
        }
        return false;
    }

    fs::path out_, err_;
    pid_t pid_ = -1;
    bool ended_ = false;
    bool signalled_ = false;
};

std::vector<std::string> environmentWith(const std::vector<std::string>& added) {
    std::vector<std::string> environment(added);
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.emplace_back(*entry);
    return environment;
}

std::string describe(int status) {
    if (WIFEXITED(status))
        return "status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("killed by ") + ::strsignal(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}

// The command alone in a folder of its own, the program it starts placed by the test.
class LoneCommand : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(bin);
        fs::copy_file(ORBO_PROGRAM, command);
    }
    TempFolder folder{"orbo-command"};
    const fs::path bin = folder.path() / "bin";
    const fs::path command = bin / "ORBO_GMouse";
    const fs::path program = bin / ORBO_PROGRAM_FROM_BIN / "ORBO_GMouse";
};

// Whatever the program makes of its command line and environment, it gets them as they were
// given: the name it was called by, empty and spaced arguments, every variable.
TEST_F(LoneCommand, PassesTheNameArgumentsAndEnvironmentOnUnchanged) {
    fs::create_directories(program.parent_path());
    fs::copy_file("/bin/sh", program);
    const std::string script = "printf '[%s]' \"$0\" \"$@\" \"$ORBO_PASSED\"";
    Started shell(command.string(), {"the name", "-c", script, "x", "", "two words", "*"},
                  environmentWith({"ORBO_PASSED=a = b"}), folder.path());
    const auto status = shell.waitForEnd(Clock::now() + 30s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(describe(*status), "status 0") << shell.err();
    // sh -c takes its $0 from the first argument after the script.
    EXPECT_EQ(shell.out(), "[x][][two words][*][a = b]");

    Started named(command.string(), {"the name", "-c", "printf '[%s]' \"$0\""}, {}, folder.path());
    ASSERT_TRUE(named.waitForEnd(Clock::now() + 30s).has_value());
    EXPECT_EQ(named.out(), "[the name]");
}

// The command cannot do its work without the program: it says what it could not start and why,
// and ends with the status a shell gives a command it cannot run.
TEST_F(LoneCommand, SaysWhatItCouldNotStartAndEndsWith127) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> place;
        const char* reason;
    };
    const Case cases[] = {
        {"no program", [](const fs::path&) {}, "No such file or directory"},
        {"a program that may not be run",
         [](const fs::path& at) {
             fs::create_directories(at.parent_path());
             std::ofstream(at) << "#!/bin/sh\n";
             fs::permissions(at, fs::perms::owner_read | fs::perms::owner_write);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(bin / ORBO_PROGRAM_FROM_BIN);
        c.place(program);
        Started started(command.string(), {command.string(), "--help"}, environmentWith({}),
                        folder.path());
        const auto status = started.waitForEnd(Clock::now() + 30s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(describe(*status), "status 127");
        EXPECT_EQ(started.err(),
                  "ORBO_GMouse: cannot run " + program.string() + ": " + c.reason + "\n");
        EXPECT_EQ(started.out(), "");
    }
}

// Logging out ends the session's programs with SIGHUP or SIGTERM, an impatient user presses
// Ctrl+C: one that comes while the program is still being loaded, before any code of its own has
// run (the toolkit's libraries take the loader milliseconds), still goes through the window's exit
// sequence, so the mouse is told the driver ends; a command ends by it as any tool does.
TEST(ProgramStart, TerminationSignalBeforeTheProgramIsLoadedWaitsForTheWindowsExitSequence) {
    RunTreeCopy tree;
    struct Case {
        std::vector<std::string> arguments;
        bool window;
    };
    const Case cases[] = {{{"--simulate"}, true}, {{"--simulate", "--apply", "2"}, false}};
    int run = 0;
    for (const Case& c : cases) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(c.arguments.back() + ", " + ::strsignal(signal));
            const fs::path runtime = tree.dir() / ("runtime-" + std::to_string(++run));
            fs::create_directory(runtime);
            fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
            std::vector<std::string> argv{tree.program().string()};
            argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
            Started program(tree.program().string(), argv,
                            environmentWith({"XDG_RUNTIME_DIR=" + runtime.string(),
                                             "QT_QPA_PLATFORM=offscreen"}),
                            runtime, signal);
            ASSERT_TRUE(program.signalled()) << "the loader never took over; it said:\n"
                                             << program.err();
            const auto status = program.waitForEnd(Clock::now() + 60s);
            ASSERT_TRUE(status.has_value()) << "it did not end; it said:\n" << program.err();
            if (c.window) {
                EXPECT_EQ(describe(*status), "status 0") << program.err();
                EXPECT_NE(program.err().find("ORBO_GMouse: asked to end (a termination signal)\n"),
                          std::string::npos)
                    << program.err();
            } else {
                EXPECT_EQ(describe(*status), std::string("killed by ") + ::strsignal(signal))
                    << program.out() << program.err();
            }
        }
    }
}

} // namespace
} // namespace orbo::test
