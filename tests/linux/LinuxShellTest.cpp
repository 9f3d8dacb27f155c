/*
 * Checks how a program is looked up in a search path and how it is started, with small shell
 * scripts in a scratch folder playing the desktop programs. The lookup tests pass a path string
 * and compare the file name returned. The launch tests cannot look inside the started process, so
 * the script writes down what it sees of itself and the test polls for that report. The current
 * directory and PATH that some tests change belong to the whole process, so these tests cannot
 * share it with others running at the same time.
 */
#include "platform/linux/LinuxShell.h"

#include "platform/linux/LinuxThreadPriority.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>
#include <thread>
#include <unistd.h>

namespace orbo::linux_os {
namespace {

namespace fs = std::filesystem;

class ShellFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test runs that overlap out of each other's folders.
        root_ = fs::temp_directory_path() /
                ("orbo-shell-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder under the same process id.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Waits for a file that a started program renames into place once it is whole.
    static bool waitForFile(const fs::path& path) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(path) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Looks once more, so a file that arrived during the last sleep still counts.
        return fs::exists(path);
    }

    fs::path folder(const std::string& name) {
        fs::create_directories(root_ / name);
        return root_ / name;
    }

    static void writeScript(const fs::path& path, const std::string& body,
                            fs::perms perms = fs::perms::owner_all) {
        // The unnamed stream closes at the end of this statement, so the script is complete before
        // it is run; Linux refuses to execute a file still open for writing.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, perms);
    }

    fs::path root_;
};

TEST_F(ShellFolders, FirstCandidateInstalledWinsWhereverItLies) {
    const auto a = folder("a");
    const auto b = folder("b");
    const auto c = folder("c");
    writeScript(a / "xcalc", "");
    writeScript(b / "galculator", "");
    writeScript(c / "kcalc", "", fs::perms::owner_read | fs::perms::owner_write); // not executable
    fs::create_directories(a / "gnome-calculator");                               // a folder
    const std::string path = a.string() + ":" + b.string() + ":" + c.string();

    // xcalc lies in the first folder, yet galculator in the second is expected: the order of the
    // candidates outranks the order of the folders.
    EXPECT_EQ(findProgram(programCandidates(SystemProgram::calculator), path),
              (b / "galculator").string());
    EXPECT_EQ(findProgram(programCandidates(SystemProgram::commandShell), path), "");
}

TEST_F(ShellFolders, RelativeAndEmptyPathEntriesAreNeverSearched) {
    const auto here = folder("here");
    writeScript(here / "xterm", "");
    const auto previous = fs::current_path();
    fs::current_path(root_);
    // From root_, the entry "here" would lead to the xterm script if relative entries were
    // followed.
    EXPECT_EQ(findProgram(programCandidates(SystemProgram::commandShell), "here::."), "");
    fs::current_path(here);
    // By shell custom an empty entry means the current directory, which now holds xterm; the
    // leading and trailing colons each make one.
    EXPECT_EQ(findProgram(programCandidates(SystemProgram::commandShell), ":/nonexistent:"), "");
    fs::current_path(previous);
    EXPECT_EQ(findProgram(programCandidates(SystemProgram::commandShell), here.string() + "/"),
              (here / "xterm").string());
}

// The fake calculator reports its argument count, its parent and its session, then renames its
// report into place so the test never reads half of it.
TEST_F(ShellFolders, CalculatorStartsDetachedWithoutArguments) {
    const auto bin = folder("bin");
    const auto report = root_ / "report";
    // In the stat line the process id is field 1 and the session field 6, hence the four skipped
    // words between them.
    writeScript(bin / "mate-calc", "read -r pid _ _ _ _ sid _ < /proc/$$/stat\n"
                                   "echo \"$# $PPID $sid $pid\" > '" +
                                       report.string() + ".tmp'\nmv '" + report.string() +
                                       ".tmp' '" + report.string() + "'\n");
    const char* saved = std::getenv("PATH");
    // Copied because setenv may invalidate the text getenv points to.
    const std::string savedPath = saved ? saved : "";
    ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
    LinuxShell().launchProgram(SystemProgram::calculator);
    ::setenv("PATH", savedPath.c_str(), 1);

    ASSERT_TRUE(waitForFile(report)) << "the fake calculator never ran";

    std::ifstream in(report);
    long arguments = -1, parent = -1, session = -1, self = -1;
    in >> arguments >> parent >> session >> self;
    EXPECT_EQ(arguments, 0);
    EXPECT_NE(parent, ::getpid());
    EXPECT_EQ(session, self) << "the program leads a session of its own";
}

// The player starts a button's program from its raised thread; the program must run at the
// ordinary policy and a nice value not below 0, or everything typed into a terminal started so
// could starve the machine.
TEST_F(ShellFolders, ProgramsStartedFromARaisedThreadRunAtTheOrdinaryPriority) {
    const auto program = folder("bin") / "report-scheduling";
    const auto report = root_ / "report";
    // Fields 19 and 41 of /proc/PID/stat: the nice value and the policy.
    writeScript(program, "cp /proc/$$/stat \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n");
    bool raised = false;
    // A thread of its own takes the raised priority, so the test's main thread keeps its
    // scheduling.
    std::thread worker([&] {
        LinuxThreadPriority().raiseCurrentThread();
        int policy = -1;
        sched_param param{};
        ::pthread_getschedparam(::pthread_self(), &policy, &param);
        errno = 0;
        // Linux keeps a nice value per thread, so the thread id is asked about, not the process
        // id.
        const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
        raised = (policy & ~SCHED_RESET_ON_FORK) == SCHED_RR || nice < 0;
        if (raised)
            startDetached(program.string(), report.string());
    });
    worker.join();
    if (!raised)
        GTEST_SKIP()
            << "this machine allows neither real-time scheduling nor a negative nice value";
    ASSERT_TRUE(waitForFile(report)) << "the program never ran";

    std::ifstream in(report);
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program name in parentheses may itself hold spaces or brackets, so splitting starts two
    // characters after the last ')', at field 3, the state.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::vector<std::string> fields{"", "", ""}; // pid and name left out: index k is field k
    for (std::string field; rest >> field;)
        fields.push_back(field);
    ASSERT_GE(fields.size(), 42u) << stat;
    EXPECT_EQ(std::stoi(fields[41]), SCHED_OTHER) << "policy";
    EXPECT_GE(std::stoi(fields[19]), 0) << "nice value";
}

} // namespace
} // namespace orbo::linux_os
