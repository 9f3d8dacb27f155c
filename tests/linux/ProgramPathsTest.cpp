// The user's folder as the program finds it on disk: what others could change is refused, what
// the user made (links to files kept elsewhere included) is used as it is.

#include "platform/linux/ProgramPaths.h"
#include "tests/common/InstalledLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace orbo::linux_os {
namespace {

namespace fs = std::filesystem;

class UserFolderOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(paths.userDir);
        fs::permissions(paths.userDir, fs::perms::owner_all, fs::perm_options::replace);
        std::ofstream(paths.configPath) << "[Init]\n";
    }

    test::InstalledLayout layout{"orbo-user-folder-"};
    const Paths& paths = layout.paths();
};

TEST_F(UserFolderOnDisk, APrivateFolderIsUsedWithTheLinksTheUserMade) {
    const fs::path kept = layout.dir() / "dotfiles/Macro_EN.dat";
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << "";
    fs::permissions(kept, fs::perms::all, fs::perm_options::replace); // the user's choice
    fs::create_symlink(kept, paths.macroFileEn());
    EXPECT_EQ(userDirUnsafe(paths), "");
    // The build tree is the developer's own.
    EXPECT_EQ(userDirUnsafe(makePaths(layout.dir().string())), "");
}

TEST_F(UserFolderOnDisk, WhatOthersCouldChangeIsRefusedByName) {
    struct Case {
        const char* name;
        fs::path changed;
        fs::perms mode;
        std::string told;
    };
    const fs::path configHome = layout.configHome();
    for (const Case& c : {
             Case{"the folder", paths.userDir, fs::perms::all, paths.userDir + " is writable"},
             Case{"the folder above", configHome, fs::perms::all | fs::perms::sticky_bit,
                  configHome.string() + " is writable"},
         }) {
        SCOPED_TRACE(c.name);
        const fs::perms before = fs::status(c.changed).permissions();
        fs::permissions(c.changed, c.mode, fs::perm_options::replace);
        const std::string refused = userDirUnsafe(paths);
        fs::permissions(c.changed, before, fs::perm_options::replace);
        EXPECT_NE(refused.find("the folder of your settings, " + paths.userDir), std::string::npos)
            << refused;
        EXPECT_NE(refused.find(c.told), std::string::npos) << refused;
    }
}

// A second user's file in the folder: only the superuser can make one here.
TEST_F(UserFolderOnDisk, AFileOfAnotherUserIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    std::ofstream(paths.macroFileCn()) << "";
    ASSERT_EQ(::chown(paths.macroFileCn().c_str(), 65534, 65534), 0);
    const std::string refused = userDirUnsafe(paths);
    EXPECT_NE(refused.find(paths.macroFileCn() + " belongs to another user (uid 65534)"),
              std::string::npos)
        << refused;
}

} // namespace
} // namespace orbo::linux_os
