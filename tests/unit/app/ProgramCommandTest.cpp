/*
 * Checks how the program's command line is turned into a request or an error, without starting the
 * program. Two tables of argument lists go through parseCommandLine: one expects an error text,
 * the other a command with its simulate flag and configuration number. Another test tries the
 * numbers 0 to 9 on the parsers themselves and compares the accepted ones with the ranges printed
 * in the help text and the manual page, so the three cannot drift apart. The last checks that the
 * words after --dump-reports are handed on unread.
 */
#include "app/ProgramCommand.h"

#include "app/DumpReports.h"
#include "tests/doubles/MemoryProfileFiles.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace orbo {
namespace {

using Args = std::vector<std::string>;

// One rejected command line. The list must not be empty, because the failure message prints
// args.front().
struct BadLine {
    Args args;
    std::string mentions; // what the one-line message must name
};

TEST(ProgramCommand, BadCommandLinesGiveOneLineNamingTheFault) {
    // Digits outside the range get the range message, even twenty of them, which no 64-bit integer
    // could hold, so the number must not wrap round into 1 to 5. Words that are not a plain
    // number, and words left over, are quoted back instead.
    const BadLine cases[] = {
        {{"--lsit-devices"}, "unknown option --lsit-devices"},
        {{"--simulate", "--frobnicate", "--status"}, "--frobnicate"},
        {{"--apply", "0"}, "1 to 5"},
        {{"--apply", "6"}, "1 to 5"},
        {{"--apply", "12345"}, "1 to 5"},
        {{"--apply", "99999999999999999999"}, "1 to 5"},
        {{"--apply", "two"}, "\"two\""},
        {{"--apply", "-1"}, "\"-1\""},
        {{"--apply", "2", "3"}, "\"3\""},
        {{"--status", "--list-devices"}, "cannot be given together"},
        {{"--apply", "--apply"}, "cannot be given together"},
        {{"-HIDE", "--status"}, "\"-HIDE\""},
        {{"--simulate-log"}, "needs a file"},
        {{"--simulate-log", "/tmp/log"}, "go with --simulate"},
        {{"--status", "--simulate-input", "/tmp/in"}, "go with --simulate"},
        {{"--status", "--if-present"}, "--if-present"},
        {{"--program"}, "NAME=N"},
        {{"--program", "Game=6"}, "NAME=N"},
        {{"--program", "Game"}, "NAME=N"},
        {{"--program", "=2"}, "NAME=N"},
        {{"--programs", "--program", "Game=2"}, "cannot be given together"},
    };
    for (const auto& [args, mentions] : cases) {
        const ParsedCommandLine parsed = parseCommandLine(args);
        // A substring is enough here, so the rest of the wording may change without touching the
        // table.
        EXPECT_NE(parsed.error.find(mentions), std::string::npos)
            << args.front() << ": " << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
        // rfind with position 0 can only match at the start, which makes this a prefix test.
        EXPECT_EQ(parsed.error.rfind("ORBO_GMouse: ", 0), 0u) << parsed.error;
    }
}

// One accepted command line. A config of 0 stands for no number given, as with a bare --apply, and
// cannot be mistaken for a choice because the parser takes only 1 to 5.
struct GoodLine {
    Args args;
    ProgramCommand command;
    bool simulate;
    int config;
};

TEST(ProgramCommand, CommandsAndWindowOptions) {
    // Options may stand before or after the command, so --simulate is tried on both sides of
    // --apply and its number.
    const GoodLine cases[] = {
        {{}, ProgramCommand::Window, false, 0},
        {{"-HIDE"}, ProgramCommand::Window, false, 0},
        // The toolkit's own options go to the window as they are.
        {{"-platform", "offscreen", "--simulate"}, ProgramCommand::Window, true, 0},
        {{"--simulate", "--simulate-log", "/tmp/log"}, ProgramCommand::Window, true, 0},
        {{"--apply"}, ProgramCommand::Apply, false, 0},
        {{"--simulate", "--apply", "2"}, ProgramCommand::Apply, true, 2},
        {{"--apply", "5", "--simulate"}, ProgramCommand::Apply, true, 5},
        {{"--list-devices", "--simulate"}, ProgramCommand::ListDevices, true, 0},
        {{"--status"}, ProgramCommand::Status, false, 0},
        {{"--help"}, ProgramCommand::Help, false, 0},
        {{"-h"}, ProgramCommand::Help, false, 0},
        {{"--version"}, ProgramCommand::Version, false, 0},
        {{"--programs"}, ProgramCommand::Programs, false, 0},
        {{"--program", "Game=3"}, ProgramCommand::Program, false, 0},
        {{"--program", "Game="}, ProgramCommand::Program, false, 0},
    };
    for (const auto& [args, command, simulate, config] : cases) {
        const ParsedCommandLine parsed = parseCommandLine(args);
        // Checked first because the request only counts when the error is empty.
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.request.command, command) << parsed.error;
        EXPECT_EQ(parsed.request.simulate, simulate);
        EXPECT_EQ(parsed.request.config, config);
    }
    EXPECT_TRUE(parseCommandLine({"--if-present", "-HIDE"}).request.ifPresent);
    EXPECT_FALSE(parseCommandLine({"-HIDE"}).request.ifPresent);
    // A name may itself hold an equals sign, and the rule is passed on whole, not split here.
    EXPECT_EQ(parseCommandLine({"--program", "a=b=3"}).request.programRule, "a=b=3");
}

// A text as a reader sees it: the manual page's font changes and escaped dashes undone, and every
// run of white space one blank, so that line breaks do not matter.
std::string asRead(std::string_view text) {
    // Starts empty, so white space at the front adds nothing, while a run at the end still leaves
    // one blank.
    std::string read;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The letter after \f has to exist as well. With i moved on by 2 here and 1 by the loop,
        // "\fBN" leaves just "N"; a \f at the very end stays as text.
        if (text.substr(i, 2) == "\\f" && i + 2 < text.size()) {
            i += 2; // \fI, \fR, \fB
        } else if (text.substr(i, 2) == "\\-") {
            read += '-';
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(text[i]))) {
            // The second and later blanks of a run find a blank already at the end of the result
            // and are dropped.
            if (!read.empty() && read.back() != ' ')
                read += ' ';
        } else {
            read += text[i];
        }
    }
    return read;
}

// The configurations each command takes, as its parser takes them, are the ones --help and the
// manual page give.
TEST(ProgramCommand, HelpAndManualPageGiveTheRangesTheParsersTake) {
    // Offers the numbers 0 to 9 one by one and keeps those accepted, so a range that grows or
    // shrinks at either end changes the list.
    auto taken = [](const std::function<bool(const std::string&)>& accepts) {
        std::vector<int> numbers;
        for (int n = 0; n <= 9; ++n)
            if (accepts(std::to_string(n)))
                numbers.push_back(n);
        return numbers;
    };
    EXPECT_EQ(taken([](const std::string& n) {
                  return parseCommandLine({"--apply", n}).error.empty();
              }),
              (std::vector<int>{1, 2, 3, 4, 5}));
    sim::MemoryProfileFiles files;
    // A result of 0 means the number was taken. The reports go into string streams and the profile
    // files are the in-memory double.
    EXPECT_EQ(taken([&files](const std::string& n) {
                  std::ostringstream out, err;
                  return dumpReports({n}, "/nowhere/config.ini", files, out, err) == 0;
              }),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    // ORBO_SOURCE_DIR must be defined by the build as a string literal, since it is joined to the
    // path at compile time.
    std::ifstream in(ORBO_SOURCE_DIR "/data/desktop/ORBO_GMouse.1");
    std::stringstream manual;
    manual << in.rdbuf();
    // A manual page that could not be opened reads as empty text; stopping here names that cause
    // rather than two missing phrases.
    ASSERT_FALSE(manual.str().empty());
    for (const std::string& text : {asRead(usageText()), asRead(manual.str())}) {
        // Both phrases must be in both texts. When a range changes, the lists above, the help, the
        // manual page and these phrases have to change together.
        EXPECT_NE(text.find("configuration N (1 to 5;"), std::string::npos) << text;
        EXPECT_NE(text.find("configuration N (1 to 5, 6: the copy last applied, 7: the exchange "
                            "section;"),
                  std::string::npos)
            << text;
    }
}

// --dump-reports reads its own words, whatever they are.
TEST(ProgramCommand, DumpReportsTakesTheRestAsItsOwn) {
    // The 3 would be a stray word after other commands; here it must arrive untouched and in order
    // with the rest.
    const ParsedCommandLine parsed = parseCommandLine({"--dump-reports", "--config", "x.ini", "3"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.request.command, ProgramCommand::DumpReports);
    EXPECT_EQ(parsed.request.dumpArguments, (Args{"--config", "x.ini", "3"}));
}

} // namespace
} // namespace orbo
