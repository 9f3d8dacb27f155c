/*
 * Checks the text that dumpReports prints, along with its exit codes and messages. Each test
 * prepares INI files through the configuration fixture, calls run and compares the two streams.
 * The default path is passed separately from the arguments, which may name another file, a
 * configuration number or both. A missing default file falls back to the built-in values and still
 * ends with 0, while an unreadable chosen file or a bad argument ends with 2 and prints no
 * reports.
 */
#include "app/DumpReports.h"

#include "../config/ConfigFixture.h"

#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace orbo {
namespace {

namespace fs = std::filesystem;

// The outgoing buffer after each report Apply sends for the built-in defaults.
constexpr const char* kDefaultReports = "07 10 01 01 00 00 00 00\n"
                                        "07 10 02 02 00 00 00 00\n"
                                        "07 10 03 03 00 00 00 00\n"
                                        "07 10 05 05 00 00 00 00\n"
                                        "07 10 04 04 00 00 00 00\n"
                                        "07 10 06 0C 00 00 00 00\n"
                                        "07 10 08 0B 00 00 00 00\n"
                                        "07 11 00 00 00 00 00 00\n"
                                        "07 13 7F 92 00 00 00 00\n"
                                        "07 09 41 38 3F 00 00 00\n"
                                        "07 14 00 0F 3F 00 00 00\n"
                                        "07 09 41 59 3F 00 00 00\n"
                                        "07 14 2F F0 3F 00 00 00\n"
                                        "07 09 41 6A 3F 00 00 00\n"
                                        "07 14 4F 00 3F 00 00 00\n"
                                        "07 09 41 9B 3F 00 00 00\n"
                                        "07 14 60 FF 3F 00 00 00\n"
                                        "07 09 41 DC 3F 00 00 00\n"
                                        "07 14 8F 0F 3F 00 00 00\n"
                                        "07 09 41 FD 3F 00 00 00\n"
                                        "07 14 A0 00 3F 00 00 00\n"
                                        "07 12 00 06 00 00 00 00\n";

class DumpReportsTest : public ConfigFixture {
protected:
    // Empties both streams before the call, because some tests call it repeatedly in a loop and
    // compare the whole text each time.
    int run(const std::vector<std::string>& args) {
        out.str({});
        err.str({});
        return dumpReports(args, configPath(), files, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(DumpReportsTest, DefaultsPrintTheReportsInSendingOrder) {
    // CurConfig names the one section that is present. It holds the default values, so the dump
    // must equal the listing above.
    put(configPath(), "[Init]\nCurConfig=2\n" + defaultSectionText("Config2"));
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(out.str(), kDefaultReports);
}

TEST_F(DumpReportsTest, MissingProgramFileDumpsTheBuiltInDefaults) {
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(out.str(), kDefaultReports);
    EXPECT_EQ(err.str(), "找不到配置文件\n");
}

// A file named on the command line that cannot be read is an error, not a file of defaults; a
// FIFO must not hang the tool either.
TEST_F(DumpReportsTest, UnreadableChosenFileIsAnError) {
    const fs::path fifo = dir / "fifo.ini";
    // Nobody writes to this FIFO, and a plain blocking open for reading would wait for a writer
    // forever. A tool that opened the path without checking it would stop the test here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = dir / "folder.ini";
    fs::create_directory(folder);
    std::vector<fs::path> unreadable{dir / "none.ini", fifo, folder};
    if (geteuid() != 0) { // the superuser reads whatever the mode says
        put((dir / "locked.ini").string(), "[Init]\nCurConfig=2\n");
        fs::permissions(dir / "locked.ini", fs::perms::none);
        unreadable.push_back(dir / "locked.ini");
    }
    for (const fs::path& path : unreadable) {
        EXPECT_EQ(run({"--config", path.string()}), 2) << path;
        EXPECT_EQ(out.str(), "") << path;
        EXPECT_EQ(err.str(),
                  "ORBO_GMouse: cannot read the configuration file " + path.string() + "\n");
    }
}

TEST_F(DumpReportsTest, ChosenConfigurationOfAChosenFile) {
    const std::string other = (dir / "other.ini").string();
    std::string section = defaultSectionText("Config7");
    // The 12 characters replaced are the whole of "FIRE_TIME=50", so the key keeps its place and
    // gets the value 300.
    section.replace(section.find("FIRE_TIME=50"), 12, "FIRE_TIME=300");
    // CurConfig says 1 while the command line says 7: the number given as an argument has to win.
    put(other, "[Init]\nCurConfig=1\n" + section);
    EXPECT_EQ(run({"--config", other, "7"}), 0);
    const std::string text = out.str();
    // A report line is 24 characters: eight bytes of two digits and a separator each. The interval
    // 300 shows as hexadecimal 25, which is 37, and the default 50 shows as 06; both fit a
    // division by 8 that drops the remainder.
    EXPECT_EQ(text.substr(text.size() - 24), "07 12 00 25 00 00 00 00\n");
}

TEST_F(DumpReportsTest, BadArgumentsAreRefused) {
    // 8 and 0 lie outside the configuration numbers, --config lacks its path, "2" and "3" are one
    // number too many, and --verbose is unknown. The first element spells out its type so that the
    // type of the whole list can be deduced.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"8"}, {"0"}, {"--config"}, {"2", "3"}, {"--verbose"}}) {
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("usage"), std::string::npos);
    }
}

} // namespace
} // namespace orbo
