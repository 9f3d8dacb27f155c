// The headless commands against the simulated mouse, in an installed layout made of the shipped
// data files.

#include "app/AppTexts.h"
#include "app/Commands.h"
#include "macros/MacroFile.h"
#include "macros/MacroValue.h"
#include "platform/ThreadPriority.h"
#include "platform/linux/IniFileStore.h"
#include "platform/linux/ProgramPaths.h"
#include "platform/sim/RecordingSystemSettings.h"
#include "platform/sim/SimulatedMouse.h"
#include "tests/common/InstalledLayout.h"
#include "tests/unit/macros/MacroRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace orbo {
namespace {

namespace fs = std::filesystem;

// The outcome of a raise on a machine whose RealtimeKit grants it.
class GrantedPriority : public ThreadPriority {
public:
    // Leaves the test's own thread at its normal priority.
    void raiseCurrentThread() override {}
    // The status test below expects this text word for word after "macro threads:".
    std::string status() override { return "real-time priority 20 through RealtimeKit"; }
};

// Runs each command line through the real parser and runCommand, with a real file store on a
// temporary installed layout and with recorders in place of the mouse and the desktop. A test can
// therefore check the exit status, both output streams, the files and the reports sent. Files,
// settings and mouse keep their state between runs within one test, which several tests use to
// prepare a later command.
class Commands : public ::testing::Test {
protected:
    int run(const std::vector<std::string>& args) {
        const ParsedCommandLine parsed = parseCommandLine(args);
        // A fatal assertion cannot be used in a function that returns a value, so a parse error is
        // recorded and the command still runs.
        EXPECT_EQ(parsed.error, "");
        // Both streams are emptied first, so what a test reads afterwards belongs to the latest
        // run alone.
        out.str("");
        err.str("");
        // Built anew for every run because it refers to the mouse of the moment, and some tests
        // replace the mouse between runs.
        CommandBackends backends{*mouse, settings, files, &priority};
        return runCommand(parsed.request, paths, backends, out, err);
    }

    // Must stay above dir and paths, which are references into it and are initialised in the order
    // of declaration.
    test::InstalledLayout layout{"orbo-commands-"};
    const fs::path& dir = layout.dir();
    const Paths& paths = layout.paths();
    // Held by pointer so that a test can put another mouse in its place, such as one with no nodes
    // or one with no reports yet.
    std::unique_ptr<sim::SimulatedMouse> mouse = std::make_unique<sim::SimulatedMouse>();
    sim::RecordingSystemSettings settings;
    IniFileStore files;
    GrantedPriority priority;
    std::ostringstream out;
    std::ostringstream err;
};

// The mouse shows up as two nodes with the same ids, one for the pointer and one for the vendor
// collections, and both are marked. The keyboard-like device with other ids is listed without the
// mark.
TEST_F(Commands, ListDevicesShowsEachNodeWithItsCollectionsAndAccess) {
    EXPECT_EQ(run({"--list-devices"}), 0);
    EXPECT_EQ(out.str(),
              "/dev/hidraw0  1D6B:0104  read: yes  write: yes\n"
              "    collection: usage page 0x0001 usage 0x0006  input report 9 bytes  feature "
              "report 0 bytes\n"
              "    collection: usage page 0x000C usage 0x0001  input report 3 bytes  feature "
              "report 0 bytes\n"
              "/dev/hidraw1  18F8:1086  the mouse  read: yes  write: yes\n"
              "    collection: usage page 0x0001 usage 0x0002  input report 4 bytes  feature "
              "report 0 bytes\n"
              "/dev/hidraw2  18F8:1086  the mouse  read: yes  write: yes\n"
              "    collection: usage page 0xFF00 usage 0x0001  input report 8 bytes  feature "
              "report 0 bytes\n"
              "    collection: usage page 0xFF01 usage 0x0001  input report 0 bytes  feature "
              "report 8 bytes\n");
}

TEST_F(Commands, ListDevicesSaysHowToInstallTheRuleWhenTheMouseIsClosedToThisUser) {
    // Only the vendor node is closed and the pointer node stays readable, so one refused node is
    // enough to bring the advice. The listing itself worked, hence status 0.
    mouse->denyAccess(sim::SimulatedMouse::vendorPath);
    EXPECT_EQ(run({"--list-devices"}), 0);
    EXPECT_NE(out.str().find("/dev/hidraw2  18F8:1086  the mouse  read: no  write: no\n"
                             "    collections: cannot be read\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find(MOUSE_NO_ACCESS.english), std::string::npos);
}

// The window's POINTER SPEED rows run 1 to 10; the desktop takes the speed on its own scale.
TEST_F(Commands, ApplyTellsThePointerSpeedOnTheWindowsScale) {
    // This first run is preparation: it seeds config.ini, so the next line changes a complete
    // file.
    ASSERT_EQ(run({"--simulate", "--apply", "1"}), 0) << err.str();
    // The stored value counts from 0 and the window's rows from 1, so a stored 4 is told as 5. The
    // recorder then reports 8 as the desktop's value for that row.
    ASSERT_TRUE(files.writeValue(paths.configPath, "Config1", "DPI_SPEED", "4")); // row 5
    out.str("");
    ASSERT_EQ(run({"--simulate", "--apply", "1"}), 0) << err.str();
    EXPECT_NE(out.str().find("\npointer speed: 5 (the window's scale, 1 to 10); the desktop's own "
                             "value: kept by the program only: 8\n"),
              std::string::npos)
        << out.str();
}

TEST_F(Commands, ApplySendsTheConfigurationAndSeedsTheUsersFiles) {
    EXPECT_EQ(run({"--simulate", "--apply", "2"}), 0) << err.str();
    // The first line is 24 characters long with its newline. Only that line is compared, because
    // further lines about the settings follow it.
    EXPECT_EQ(out.str().substr(0, 24), "configuration 2 applied\n");
    // 22 settings reports; nothing else, since nothing plays.
    EXPECT_EQ(mouse->reports().size(), 22u);
    // The recorder keeps every call, so a size of 1 means the desktop was told once and not again.
    EXPECT_EQ(settings.pointerSpeedsSet().size(), 1u);
    EXPECT_EQ(settings.wheelLinesSet().size(), 1u);
    for (const std::string& file : {paths.configPath, paths.macroFileEn(), paths.macroFileCn()})
        EXPECT_TRUE(fs::exists(file)) << file;
    // The shipped file is copied first and the applied number written into it, so a later start
    // finds configuration 2 as the current one.
    EXPECT_EQ(files.readValue(paths.configPath, "Init", "CurConfig", 5), "2");
    EXPECT_EQ(paths.configPath, (dir / "home/.config/ORBO_GMouse/config.ini").string());
}

// One macro whose single event tells the sets apart.
std::string macroValue(std::uint8_t code) {
    // The record plays once and holds one key press with a delay of 20, so two values can differ
    // only in the key code.
    return encodeMacroValue(test::recordWith(MacroModeOnce, 1, {{code, ActionDown, 20}}));
}

// Configuration 1 and the macro file hold macros A, configuration 2 its own B. Applying 2 is what
// its button and Apply do in the window: B goes to the mouse and into the files, A stays with 1.
TEST_F(Commands, ApplyOfAConfigurationKeepsItsOwnMacros) {
    ASSERT_EQ(run({"--simulate", "--apply", "1"}), 0) << err.str(); // seeds the user's files
    const std::string a = macroValue(4);
    const std::string b = macroValue(5);
    // Writes the count and entry 0 together, since a macro needs both to be read back. The
    // assertion in it leaves only the lambda, not the test.
    const auto putMacro = [&](const std::string& path, const std::string& section,
                              const std::string& value) {
        const IniWrite writes[] = {{section, "macroNum", "1"}, {section, "0", value}};
        ASSERT_TRUE(files.writeValues(path, writes));
    };
    putMacro(paths.configPath, "Config1", a);
    putMacro(paths.configPath, "Config2", b);
    putMacro(paths.macroFileEn(), std::string(MacroFileSection), a);
    const auto macroIn = [&](const std::string& path, std::string_view section) {
        // Asks for one more than a macro value's length, so that the value comes back whole.
        return files.readValue(path, section, "0", MacroValueLength + 1);
    };

    ASSERT_EQ(run({"--simulate", "--apply", "2"}), 0) << err.str();
    EXPECT_EQ(macroIn(paths.configPath, "Config2"), b);
    // Config6 receives a copy of whatever was applied last, next to the section of the
    // configuration itself.
    EXPECT_EQ(macroIn(paths.configPath, "Config6"), b);
    EXPECT_EQ(macroIn(paths.macroFileEn(), MacroFileSection), b);
    // Configuration 1 was current when the command began. Its macros must survive the switch to 2,
    // though the shared macro file now holds others.
    EXPECT_EQ(macroIn(paths.configPath, "Config1"), a);

    // Without a number, the current configuration goes out with the macro file's macros, as at
    // start-up.
    putMacro(paths.macroFileEn(), std::string(MacroFileSection), a);
    // Configuration 2 is still current from the run before and its section holds B, while the
    // macro file now holds A. A is expected in Config2 afterwards, so here the macro file wins
    // over the section, the reverse of applying by number.
    ASSERT_EQ(run({"--simulate", "--apply"}), 0) << err.str();
    EXPECT_EQ(macroIn(paths.configPath, "Config2"), a);
}

// An Apply whose files cannot take it still goes to the mouse, and says so: what was sent, which
// files were not written and why, and status 1. The files stay as they were, readable.
TEST_F(Commands, ApplyThatCannotBeSavedSaysWhyAndFails) {
    // Each case supplies the way to make config.ini unwritable and a piece of the reason the
    // command must give.
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"a read-only configuration file",
         [&] { fs::permissions(paths.configPath, fs::perms::owner_read); }, "permission denied"},
        // A file just under the read limit, which the Apply of a macro would take over it.
        {"a configuration file at the size limit",
         [&] {
             // Applying configuration 2 copies its macro into Config6 as well, so the file has to
             // grow. The macro is written before the size is taken, so the padding below is
             // computed from the final content.
             const IniWrite macro[] = {{"Config2", "macroNum", "1"},
                                       {"Config2", "0", macroValue(4)}};
             ASSERT_TRUE(files.writeValues(paths.configPath, macro));
             const auto size = fs::file_size(paths.configPath);
             std::ofstream(paths.configPath, std::ios::app)
                 << "[Padding]\nx=" << std::string((4u << 20) - size - 14, 'x') << "\n";
             // The section line, "x=" and the last newline make 13 characters, and the run of x is
             // 4194304 - size - 14 long. Together with what was there that gives 4194303, one byte
             // short of 4 MiB.
             ASSERT_EQ(fs::file_size(paths.configPath), (4u << 20) - 1);
         },
         "over the size limit"},
    };
    for (const Case& c : cases) {
        // Applies 1 so that each case starts from a seeded file whose current configuration is 1;
        // the case before removed its own file at the end.
        ASSERT_EQ(run({"--simulate", "--apply", "1"}), 0) << err.str();
        c.spoil();
        // Taken after the spoiling, so the comparison below covers the padding too.
        const std::string before = [&] {
            std::ifstream in(paths.configPath, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // A new mouse has no reports yet, so the 22 counted below come from the failing command
        // alone.
        mouse = std::make_unique<sim::SimulatedMouse>();
        EXPECT_EQ(run({"--simulate", "--apply", "2"}), 1) << c.what;
        // The compared first line is 45 characters long with its newline.
        EXPECT_EQ(out.str().substr(0, 45), "configuration 2 sent to the mouse, not saved\n")
            << c.what;
        EXPECT_EQ(mouse->reports().size(), 22u) << c.what;
        EXPECT_NE(err.str().find(paths.configPath), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
        EXPECT_TRUE(files.fileReadable(paths.configPath)) << c.what;
        // Still 1: the number of the current configuration must not change when the rest of the
        // save failed.
        EXPECT_EQ(files.readValue(paths.configPath, "Init", "CurConfig", 5), "1") << c.what;
        std::ifstream in(paths.configPath, std::ios::binary);
        // Compared as a plain condition, because an equality check would print both texts on
        // failure and one of them is almost 4 MiB.
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == before) << c.what;
        // Gives write access back after the read-only case, then the file goes so that the next
        // case does not inherit the spoiled one.
        fs::permissions(paths.configPath, fs::perms::owner_read | fs::perms::owner_write);
        fs::remove(paths.configPath); // seeded again from the shipped file
    }
}

TEST_F(Commands, ApplyWithoutTheMouseChangesNothing) {
    // An empty list of nodes stands for a mouse that is not plugged in.
    mouse = std::make_unique<sim::SimulatedMouse>(std::vector<sim::SimNode>{});
    EXPECT_EQ(run({"--apply"}), 1);
    EXPECT_EQ(err.str(), std::string(MOUSE_ABSENT.english) + "\n");
    EXPECT_TRUE(settings.pointerSpeedsSet().empty());
    // The mouse is looked for before the user's files are seeded, so a failed command leaves no
    // folder behind.
    EXPECT_FALSE(fs::exists(paths.configPath));
}

TEST_F(Commands, ApplyToAMouseWhoseSettingsCollectionWillNotOpenFails) {
    // The mouse is found here but its settings node does not open, which must give a message of
    // its own and not the one for an absent mouse.
    mouse->failOpenForWriting(sim::SimulatedMouse::vendorPath);
    EXPECT_EQ(run({"--apply"}), 1);
    EXPECT_NE(err.str().find("could not be opened"), std::string::npos) << err.str();
}

TEST_F(Commands, StatusTellsWhereTheFilesAreAndChangesNone) {
    // Nothing has been seeded yet, so there is no configuration to name and the line shows "-".
    // The command must not create the files just to fill it in.
    EXPECT_EQ(run({"--status"}), 0);
    const std::string status = out.str();
    for (const std::string& line : std::vector<std::string>{
             "layout: installed\n", "shipped data: " + (dir / "usr/share/ORBO_GMouse").string(),
          "user files: " + (dir / "home/.config/ORBO_GMouse").string(),
          "current configuration: -\n", "pointer speed: kept by the program only: 10\n",
          "wheel lines: kept by the program only: 3\n",
          "macro threads: real-time priority 20 through RealtimeKit\n"})
        EXPECT_NE(status.find(line), std::string::npos) << line << " in\n" << status;
    // Not even the parent of the user's folder may appear.
    EXPECT_FALSE(fs::exists(dir / "home"));

    // The apply seeds the files and stores its number, which the next status reads back in place
    // of the dash.
    ASSERT_EQ(run({"--apply", "4"}), 0);
    ASSERT_EQ(run({"--status"}), 0);
    EXPECT_NE(out.str().find("current configuration: 4\n"), std::string::npos) << out.str();
}

// A neighbour who may write the configuration folder plants a readable macro file and a link from
// config.ini to a script of the user's. The commands that would read or write there refuse with
// the folder's name and the remedy, and leave every file as it was.
TEST_F(Commands, AFolderOthersMayWriteIsNeitherReadNorWritten) {
    const auto contents = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    fs::create_directories(paths.userDir);
    // The open folder is the parent of the user's folder, not that folder itself. The refusal
    // therefore names the user's folder first but advises chmod on the parent.
    fs::permissions(layout.configHome(), fs::perms::all, fs::perm_options::replace);
    const fs::path script = dir / "victim.sh";
    std::ofstream(script) << "#!/bin/sh\n";
    // Writing the configuration through this link would change the script, which is compared at
    // the end.
    fs::create_symlink(script, paths.configPath);
    std::ofstream(paths.macroFileEn()) << "";
    const fs::perms readableByAll = fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::group_write |
                                    fs::perms::others_read | fs::perms::others_write;
    fs::permissions(paths.macroFileEn(), readableByAll, fs::perm_options::replace);
    // The verdict is worked out once from the real folders and carried in the paths, and the
    // commands go by that field. The fixture's paths are constant, so a copy takes it.
    Paths checked = paths;
    checked.userDirUnsafe = linux_os::userDirUnsafe(checked);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--simulate", "--apply", "1"},
          {"--simulate", "--apply"},
          {"--status"},
          {"--programs"},
          {"--program", "Game=3"},
          {"--dump-reports"}}) {
        SCOPED_TRACE(args.back());
        err.str("");
        CommandBackends backends{*mouse, settings, files, &priority};
        // Calls runCommand directly, because the fixture's own helper would pass the paths without
        // the verdict.
        EXPECT_EQ(runCommand(parseCommandLine(args).request, checked, backends, out, err), 1);
        EXPECT_NE(err.str().find("ORBO_GMouse: the folder of your settings, " + paths.userDir),
                  std::string::npos)
            << err.str();
        EXPECT_NE(err.str().find("chmod go-w " + layout.configHome().string()), std::string::npos)
            << err.str();
    }
    // A configuration named on the command line is read from where it is.
    CommandBackends backends{*mouse, settings, files, &priority};
    // The shipped file lies in the data folder, so reading it touches nothing in the refused one,
    // and the same command that failed above now succeeds.
    const std::string shipped = paths.shippedConfigPath();
    EXPECT_EQ(runCommand(parseCommandLine({"--dump-reports", "--config", shipped}).request, checked,
                         backends, out, err),
              0)
        << err.str();
    EXPECT_EQ(contents(script), "#!/bin/sh\n");
    // The planted file keeps its open mode and the missing Macro_CN.dat stays missing, so neither
    // the seeding nor any tightening of modes ran.
    EXPECT_EQ(fs::status(paths.macroFileEn()).permissions(), readableByAll);
    EXPECT_FALSE(fs::exists(paths.macroFileCn()));
    // The refusal comes before the mouse is used, so the two applies sent no report.
    EXPECT_TRUE(mouse->reports().empty());
}

TEST_F(Commands, ProgramRulesAreSetListedAndRemovedAndStatusShowsThem) {
    EXPECT_EQ(run({"--programs"}), 0);
    EXPECT_EQ(out.str(), "program profiles: on\nno rules\n");
    EXPECT_EQ(run({"--program", "Game=3"}), 0);
    EXPECT_EQ(out.str(), "Game = configuration 3\n");
    // Names are matched without regard to case: GAME=5 replaces the rule for Game instead of
    // adding one, and the listing keeps the first spelling.
    EXPECT_EQ(run({"--program", "GAME=5"}), 0); // the same program
    EXPECT_EQ(run({"--program", "tool.bin=1"}), 0);
    EXPECT_EQ(run({"--programs"}), 0);
    EXPECT_EQ(out.str(),
              "program profiles: on\nGame = configuration 5\ntool.bin = configuration 1\n");

    EXPECT_EQ(run({"--status"}), 0);
    for (const std::string line :
         {"program profiles: on, 2 rules\n", "program rule: Game = configuration 5\n",
          "program seen last: - (no instance of the program runs)\n"})
        EXPECT_NE(out.str().find(line), std::string::npos) << line << " in\n" << out.str();

    // Nothing after the equals sign means removal. The answer repeats the name as typed, here in
    // lower case.
    EXPECT_EQ(run({"--program", "game="}), 0);
    EXPECT_EQ(out.str(), "game: rule removed\n");
    // Removing a rule that does not exist is no failure; only the text differs and the status
    // stays 0.
    EXPECT_EQ(run({"--program", "game="}), 0);
    EXPECT_EQ(out.str(), "game: had no rule\n");
    EXPECT_EQ(run({"--programs"}), 0);
    EXPECT_EQ(out.str(), "program profiles: on\ntool.bin = configuration 1\n");
}

TEST_F(Commands, AProgramRuleThatCannotBeSavedFailsAndSaysWhere) {
    // A folder in the file's place: no replacement can take its name.
    fs::create_directories(paths.programsPath());
    EXPECT_EQ(run({"--program", "Game=3"}), 1);
    EXPECT_NE(err.str().find("could not be saved to " + paths.programsPath()), std::string::npos)
        << err.str();
    // The line that confirms a rule must not be printed when it was not stored, so standard output
    // stays empty.
    EXPECT_EQ(out.str(), "");
}

TEST_F(Commands, HelpAndVersion) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(out.str(), usageText());
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out.str(), std::string(ABOUT_TEXT) + "\n");
}

} // namespace
} // namespace orbo
