// What a settings write must never do to the files around it: replace a file the user may not
// write, turn a link into a copy, write into something that is no regular file, or leave the
// temporary files of killed writers lying about.
#include "platform/linux/IniFileStore.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orbo {
namespace {

namespace fs = std::filesystem;

class IniFileGuards : public ::testing::Test {
protected:
    static void put(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    test::TempFolder folder{"orbo-guards"};
    const fs::path dir = folder.path();
    const std::string path = (dir / "config.ini").string();
    IniFileStore store;
};

// The folder is writable, so a rename could replace the file; its mode says it must not be. The
// superuser, whom the kernel lets write anything, holds to the mode bits too.
TEST_F(IniFileGuards, ReadOnlyFileIsNeverReplaced) {
    put(path, "[Init]\nCurConfig=1\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(store.writeValue(path, "Init", "CurConfig", "3"));
    EXPECT_EQ(contents(path), "[Init]\nCurConfig=1\n");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(names(), std::vector<std::string>{"config.ini"});
    // A write that changes nothing needs no replacement and succeeds.
    EXPECT_TRUE(store.writeValue(path, "Init", "CurConfig", "1"));
}

// Files written together: when one of them may not be replaced, neither is, and nothing is left
// behind; otherwise both are.
TEST_F(IniFileGuards, FilesWrittenTogetherAreReplacedTogether) {
    const std::string macros = (dir / "Macro_EN.dat").string();
    put(macros, "[Macros]\nmacroNum=0\n");
    put(path, "[Init]\nCurConfig=1\n");
    fs::permissions(path, fs::perms::owner_read);
    const std::vector<FileWrites> pair{{macros, {{"Macros", "macroNum", "1"}}},
                                       {path, {{"Init", "CurConfig", "2"}}}};
    EXPECT_FALSE(store.writeFiles(pair));
    EXPECT_EQ(contents(macros), "[Macros]\nmacroNum=0\n");
    EXPECT_EQ(contents(path), "[Init]\nCurConfig=1\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"Macro_EN.dat", "config.ini"}));

    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(store.writeFiles(pair));
    EXPECT_EQ(contents(macros), "[Macros]\nmacroNum=1\n");
    EXPECT_EQ(contents(path), "[Init]\nCurConfig=2\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"Macro_EN.dat", "config.ini"}));
}

// A settings file the program makes may hold recorded keystrokes: it is the user's alone. One
// that exists keeps its mode.
TEST_F(IniFileGuards, NewFilesArePrivateExistingOnesKeepTheirMode) {
    const std::string exported = (dir / "exported.ini").string();
    ASSERT_TRUE(store.writeValue(exported, "Config7", "K0", "1"));
    EXPECT_EQ(fs::status(exported).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    put(path, "[Init]\n");
    const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::others_read;
    fs::permissions(path, shared);
    ASSERT_TRUE(store.writeValue(path, "Init", "CurConfig", "2"));
    EXPECT_EQ(fs::status(path).permissions(), shared);
}

// Another user's file in a folder everyone may write is not replaced by this user, not even when
// its mode lets everyone write it: the replacement would become this user's, readable by all.
TEST_F(IniFileGuards, OtherUsersFileIsNotReplacedByThisUser) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to act as a second user";
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write |
                               fs::perms::group_read | fs::perms::others_read;
    const fs::perms writable = readable | fs::perms::group_write | fs::perms::others_write;
    for (const fs::perms mode : {readable, writable}) {
        SCOPED_TRACE(static_cast<int>(mode));
        put(path, "[Init]\nCurConfig=1\n");
        fs::permissions(path, mode);
        fs::permissions(dir, fs::perms::all);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
            IniFileStore other;
            _exit(other.writeValue(path, "Init", "CurConfig", "3") ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: replaced; 3: could not become the other user";
        EXPECT_EQ(contents(path), "[Init]\nCurConfig=1\n");
        EXPECT_EQ(fs::status(path).permissions(), mode);
    }
}

// The superuser saving a user's settings (a command run with sudo) leaves the file the user's.
TEST_F(IniFileGuards, ReplacementKeepsTheOwner) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    put(path, "[Init]\nCurConfig=1\n");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(store.writeValue(path, "Init", "CurConfig", "3"));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(contents(path), "[Init]\nCurConfig=3\n");
}

TEST_F(IniFileGuards, WritesThroughALinkToItsTarget) {
    const fs::path real = dir / "real";
    fs::create_directory(real);
    put(real / "config.ini", "[Init]\nCurConfig=1\n");
    fs::permissions(real / "config.ini", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/config.ini", path);

    ASSERT_TRUE(store.writeValue(path, "Init", "CurConfig", "4"));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(contents(real / "config.ini"), "[Init]\nCurConfig=4\n");
    EXPECT_EQ(fs::status(real / "config.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(store.readValue(path, "Init", "CurConfig", 5), "4");
    // No temporary file stays in either folder.
    EXPECT_EQ(names(), (std::vector<std::string>{"config.ini", "real"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(real), fs::directory_iterator()), 1);
}

// A dangling link, a link to a folder or a FIFO, and a FIFO itself are not written, and nothing
// hangs on the FIFO.
TEST_F(IniFileGuards, NoWriteIntoWhatIsNoRegularFile) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    const struct {
        const char* name;
        fs::path target; // empty: the FIFO itself
    } cases[] = {{"dangling", dir / "missing.ini"},
                 {"to-folder", dir / "folder"},
                 {"to-fifo", fifo},
                 {"fifo", {}}};
    for (const auto& c : cases) {
        const fs::path at = c.target.empty() ? fifo : dir / c.name;
        if (!c.target.empty())
            fs::create_symlink(c.target, at);
        EXPECT_FALSE(store.writeValue(at.string(), "Init", "CurConfig", "2")) << c.name;
        EXPECT_EQ(store.readValue(at.string(), "Init", "CurConfig", 5), "") << c.name;
        EXPECT_EQ(fs::symlink_status(at).type(),
                  c.target.empty() ? fs::file_type::fifo : fs::file_type::symlink)
            << c.name;
    }
    EXPECT_FALSE(fs::exists(dir / "missing.ini"));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

// A temporary file that no running writer holds is a killed writer's: it goes before the next
// write, and it is never read as settings. One that a writer holds stays.
TEST_F(IniFileGuards, StaleTemporaryFilesAreRemovedHeldOnesKept) {
    put(path, "[Init]\nCurConfig=1\n");
    const fs::path stale = dir / ".config.ini.tmp-1234-0";
    const fs::path held = dir / ".config.ini.tmp-5678-0";
    const fs::path otherFiles = dir / ".other.ini.tmp-1-0";
    for (const fs::path& file : {stale, held, otherFiles})
        put(file, "[Init]\nCurConfig=5\n");
    const int holder = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    EXPECT_EQ(store.readValue(path, "Init", "CurConfig", 5), "1");
    ASSERT_TRUE(store.writeValue(path, "Init", "CurConfig", "2"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(otherFiles));
    EXPECT_EQ(contents(path), "[Init]\nCurConfig=2\n");
    close(holder);
}

} // namespace
} // namespace orbo
