/*
 * Checks how the program's folders and files are derived from the executable's path, and how a
 * user's own copies are seeded from the shipped ones. The path tests work on text alone and need
 * no such folders on the disk. The seeding tests build a small installed tree in a temporary
 * folder, run the seeding over it and look at the contents and modes it leaves. Several of them
 * seed twice, because what the second run leaves alone matters as much as what the first one
 * makes.
 */
#include "app/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace orbo {
namespace {

namespace fs = std::filesystem;

// With no user folder in play, the settings and macro files sit in the program's own tree, which
// is why the layout does not count as installed.
TEST(Paths, DerivedFromTheExecutableFolder) {
    const Paths p = makePaths(exeDirOf("/opt/orbo/ORBO_GMouse"));
    EXPECT_EQ(p.exeDir, "/opt/orbo");
    EXPECT_EQ(p.skinsDir, "/opt/orbo/skins");
    EXPECT_EQ(p.configPath, "/opt/orbo/skins/config/config.ini");
    EXPECT_EQ(p.macroFileEn(), "/opt/orbo/Macro_EN.dat");
    EXPECT_EQ(p.macroFileCn(), "/opt/orbo/Macro_CN.dat");
    EXPECT_EQ(p.constMacroFile(), "/opt/orbo/constMacro.dat");
    EXPECT_EQ(p.langMacroFile(UiLanguage::English), p.macroFileEn());
    EXPECT_EQ(p.langMacroFile(UiLanguage::Second), p.macroFileCn());
    EXPECT_FALSE(p.installed());
}

// With an empty folder the joined paths begin with a slash, so they point at the root of the file
// system and not at the current folder.
TEST(Paths, ExecutableWithoutSeparatorGivesEmptyFolder) {
    const Paths p = makePaths(exeDirOf("ORBO_GMouse"));
    EXPECT_EQ(p.exeDir, "");
    EXPECT_EQ(p.configPath, "/skins/config/config.ini");
}

// The program lies among the private executables; all it finds hangs off the command's folder.
TEST(Paths, CommandFoundFromTheProgramsPlace) {
    // The build supplies the way from bin to the program's folder. Normalising works on the text
    // only and folds any ".." so that the result looks like a real executable path.
    const std::string program =
        (fs::path("/b/bin") / ORBO_PROGRAM_FROM_BIN / "ORBO_GMouse").lexically_normal().string();
    // Were both places the same, the next check would pass even if the path came back unchanged.
    ASSERT_NE(program, "/b/bin/ORBO_GMouse");
    EXPECT_EQ(commandPathOf(program), "/b/bin/ORBO_GMouse");
    EXPECT_EQ(commandPathOf("ORBO_GMouse"), "ORBO_GMouse");
    EXPECT_EQ(commandPathOf(""), "");
}

// Only skins beside the program together with a writable folder keep the user's files in the tree;
// the other three combinations send them to the configuration home.
TEST(Paths, ChoiceOfLayout) {
    const struct {
        bool skinsBeside;
        bool writable;
        const char* dataDir;
        const char* configPath;
        const char* macroFileEn;
    } cases[] = {
        // The build tree.
        {true, true, "/b/bin", "/b/bin/skins/config/config.ini", "/b/bin/Macro_EN.dat"},
        // A copied tree the user may not write to: its data, the user's own files.
        {true, false, "/b/bin", "/h/.config/ORBO_GMouse/config.ini",
         "/h/.config/ORBO_GMouse/Macro_EN.dat"},
        // Installed: the prefix's share folder, whether or not the user may write to bin.
        {false, false, "/b/share/ORBO_GMouse", "/h/.config/ORBO_GMouse/config.ini",
         "/h/.config/ORBO_GMouse/Macro_EN.dat"},
        {false, true, "/b/share/ORBO_GMouse", "/h/.config/ORBO_GMouse/config.ini",
         "/h/.config/ORBO_GMouse/Macro_EN.dat"},
    };
    for (const auto& c : cases) {
        const Paths p = choosePaths({"/b/bin/ORBO_GMouse", c.skinsBeside, c.writable, "/h/.config"});
        EXPECT_EQ(p.exeDir, "/b/bin");
        EXPECT_EQ(p.dataDir, c.dataDir);
        EXPECT_EQ(p.skinsDir, std::string(c.dataDir) + "/skins");
        EXPECT_EQ(p.constMacroFile(), std::string(c.dataDir) + "/constMacro.dat");
        EXPECT_EQ(p.configPath, c.configPath);
        EXPECT_EQ(p.macroFileEn(), c.macroFileEn);
        // The shipped configuration stays in the data folder in every layout. In the build tree it
        // is the same file as configPath; elsewhere it is the source the user's copy is made from.
        EXPECT_EQ(p.shippedConfigPath(), std::string(c.dataDir) + "/skins/config/config.ini");
    }
}

class SeedUserFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The random suffix keeps tests that run at the same time out of each other's folders.
        dir = fs::temp_directory_path() / ("orbo-seed-" + std::to_string(random()));
        fs::create_directories(dir / "share/ORBO_GMouse/skins/config");
        write(dir / "share/ORBO_GMouse/skins/config/config.ini", "[Init]\nCurConfig=3\n");
        write(dir / "share/ORBO_GMouse/Macro_EN.dat", "en");
        write(dir / "share/ORBO_GMouse/Macro_CN.dat", "cn");
        // Both flags are false, which selects the installed layout: data in share/ORBO_GMouse, the
        // user's files in config/ORBO_GMouse. Neither bin nor config is created here, so the
        // seeding has to make the user's folder itself.
        paths = choosePaths({(dir / "bin/ORBO_GMouse").string(), false, false,
                             (dir / "config").string()});
    }
    void TearDown() override { fs::remove_all(dir); }

    static void write(const fs::path& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on the disk
        // before the next step reads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // The empty braces are the end-of-stream iterator. A file that cannot be opened reads as
        // an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
    Paths paths;
};

TEST_F(SeedUserFiles, CopiesTheShippedFilesOnceAndNeverOverwrites) {
    ASSERT_EQ(seedUserFiles(paths), std::nullopt);
    EXPECT_EQ(read(paths.configPath), "[Init]\nCurConfig=3\n");
    EXPECT_EQ(read(paths.macroFileEn()), "en");
    EXPECT_EQ(read(paths.macroFileCn()), "cn");

    // The value 5 differs from the shipped 3, so a second copy over the user's file would show.
    write(paths.configPath, "[Init]\nCurConfig=5\n");
    fs::remove(paths.macroFileCn());
    ASSERT_EQ(seedUserFiles(paths), std::nullopt);
    EXPECT_EQ(read(paths.configPath), "[Init]\nCurConfig=5\n");
    EXPECT_EQ(read(paths.macroFileCn()), "cn"); // a file the user lost comes back
}

// Macros hold what was typed while recording: what the program makes is the user's alone, what
// the user already had keeps its mode.
TEST_F(SeedUserFiles, FolderAndFilesMadeArePrivate) {
    // This is mode 0444, while the copy is expected to be 0600. If the source's mode carried over,
    // the user could not write the macros back.
    const fs::perms shippedMode = fs::perms::owner_read | fs::perms::group_read |
                                  fs::perms::others_read;
    fs::permissions(dir / "share/ORBO_GMouse/Macro_EN.dat", shippedMode);
    ASSERT_EQ(seedUserFiles(paths), std::nullopt);
    EXPECT_EQ(fs::status(paths.userDir).permissions(), fs::perms::owner_all);
    for (const std::string& file : {paths.configPath, paths.macroFileEn(), paths.macroFileCn()})
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << file;

    // Mode 0750 is wider than the 0700 the program gives, so tightening the folder again would be
    // noticed.
    const fs::perms userMode = fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec;
    fs::permissions(paths.userDir, userMode);
    // Gives the second seeding a file to write, so the folder is really used again.
    fs::remove(paths.macroFileCn());
    ASSERT_EQ(seedUserFiles(paths), std::nullopt);
    EXPECT_EQ(fs::status(paths.userDir).permissions(), userMode);
}

TEST_F(SeedUserFiles, AFailureIsNamed) {
    fs::remove(dir / "share/ORBO_GMouse/Macro_EN.dat");
    const auto failure = seedUserFiles(paths);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("Macro_EN.dat"), std::string::npos) << *failure;
}

TEST_F(SeedUserFiles, NothingToDoInTheBuildTree) {
    // makePaths puts the user's files beside the program, so there is nothing to copy from one
    // place to another.
    const Paths tree = makePaths((dir / "bin").string());
    EXPECT_EQ(seedUserFiles(tree), std::nullopt);
    // The fixture never makes bin, so its absence shows that no folder was created on the way.
    EXPECT_FALSE(fs::exists(dir / "bin"));
}

} // namespace
} // namespace orbo
