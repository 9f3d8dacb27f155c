// The real program, without --simulate, on a machine umockdev makes up: it finds the mouse
// through libudev, applies its profile through the hidraw ioctls, and ends when the mouse's
// nodes are removed, without telling the mouse that the driver exits, saying why on standard error.

#include "config/SettingsReports.h"
#include "device/FeatureReport.h"
#include "platform/sim/SimulatedMouse.h"
#include "tests/common/RunTreeCopy.h"
#include "tests/umockdev/MockedHidraw.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orbo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using sim::SimulatedMouse;

// The program as a child process: it inherits the preload library and the test bed from this
// one, and its ioctls are answered here.
class Program {
public:
    explicit Program(const test::RunTreeCopy& tree) : errors_(tree.dir() / "stderr") {
        // Everything the child needs is made before the fork: it only opens, duplicates and
        // executes.
        std::vector<std::string> environment = {
            "QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + tree.runtimeDir().string()};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view text = *entry;
            if (!text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("XDG_RUNTIME_DIR=") &&
                !text.starts_with("DBUS_SESSION_BUS_ADDRESS="))
                environment.emplace_back(text);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const std::string path = tree.program().string();
        char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
        pid_ = ::fork();
        if (pid_ != 0)
            return;
        const int errors = ::open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (errors >= 0)
            ::dup2(errors, STDERR_FILENO);
        ::execve(path.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ~Program() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // The exit status once the program ended before the deadline; -1 while it runs on. A
    // deadline already past looks once.
    int waitForExit(Clock::time_point deadline) {
        int status = 0;
        do {
            const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
            if (ended == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        } while (Clock::now() < deadline);
        return -1;
    }

    std::string errors() const {
        std::ifstream in(errors_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path errors_;
    pid_t pid_ = -1;
    bool exited_ = false;
};

// The program's start-up threads read its pictures and fonts while its main thread walks the
// mocked sysfs, and umockdev's preload library keeps what it looks up for fstat and fstatfs in
// buffers that all threads share: now and then the walk misses a node that is there, and the
// program waits on its "plug in" message, which nobody closes here. The mock, not the program,
// then lost the mouse: a second start on the same machine tells the two apart, and a mouse that
// is not found twice fails with what both starts said.
std::unique_ptr<Program> startFindingTheMouse(const test::MockedHidraw& machine,
                                              std::unique_ptr<test::RunTreeCopy>& tree,
                                              std::string& said) {
    for (int start = 1; start <= 2; ++start) {
        tree = std::make_unique<test::RunTreeCopy>();
        auto program = std::make_unique<Program>(*tree);
        if (machine.waitForFeatures(SimulatedMouse::vendorPath, kSettingsReportCount,
                                    Clock::now() + 60s)) {
            if (start > 1)
                std::fprintf(stderr, "the mouse was found at start %d; before:\n%s", start,
                             said.c_str());
            return program;
        }
        said += "start " + std::to_string(start) + " sent " +
                std::to_string(machine.features(SimulatedMouse::vendorPath).size()) +
                " reports, saying:\n" + program->errors();
        if (!machine.features(SimulatedMouse::vendorPath).empty())
            return nullptr;
    }
    return nullptr;
}

TEST(MockedMachineProgram, AppliesItsProfileAndEndsSayingWhyWhenTheMouseIsRemoved) {
    if (!std::filesystem::exists(std::filesystem::path(ORBO_RUN_DIR) / "ORBO_GMouse"))
        GTEST_SKIP() << "this build has no program";
    test::MockedHidraw machine;
    std::unique_ptr<test::RunTreeCopy> tree;
    std::string said;
    const auto program = startFindingTheMouse(machine, tree, said);
    ASSERT_NE(program, nullptr) << said;

    ASSERT_EQ(program->waitForExit(Clock::now()), -1) << "the program ended by itself, saying:\n"
                                                      << program->errors();

    machine.announceRemoval(SimulatedMouse::pointerPath);
    machine.announceRemoval(SimulatedMouse::vendorPath);
    EXPECT_EQ(program->waitForExit(Clock::now() + 60s), 0) << program->errors();
    EXPECT_NE(program->errors().find("ORBO_GMouse: the mouse was unplugged\n"), std::string::npos)
        << program->errors();
    const auto sent = machine.features(SimulatedMouse::vendorPath);
    EXPECT_EQ(sent.size(), kSettingsReportCount);
    for (const auto& report : sent)
        EXPECT_NE(report.at(1), CMD_DRIVER_EXIT);
    EXPECT_TRUE(machine.features(SimulatedMouse::pointerPath).empty());
}

} // namespace
} // namespace orbo
