#include "app/ProgramCommand.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

using Args = std::vector<std::string>;

struct BadLine {
    Args args;
    std::string mentions; // what the one-line message must name
};

TEST(ProgramCommand, BadCommandLinesGiveOneLineNamingTheFault) {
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
    };
    for (const auto& [args, mentions] : cases) {
        const ParsedCommandLine parsed = parseCommandLine(args);
        EXPECT_NE(parsed.error.find(mentions), std::string::npos)
            << args.front() << ": " << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.rfind("ORBO_GMouse: ", 0), 0u) << parsed.error;
    }
}

struct GoodLine {
    Args args;
    ProgramCommand command;
    bool simulate;
    int config;
};

TEST(ProgramCommand, CommandsAndWindowOptions) {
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
    };
    for (const auto& [args, command, simulate, config] : cases) {
        const ParsedCommandLine parsed = parseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.request.command, command) << parsed.error;
        EXPECT_EQ(parsed.request.simulate, simulate);
        EXPECT_EQ(parsed.request.config, config);
    }
}

// --dump-reports reads its own words, whatever they are.
TEST(ProgramCommand, DumpReportsTakesTheRestAsItsOwn) {
    const ParsedCommandLine parsed = parseCommandLine({"--dump-reports", "--config", "x.ini", "3"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.request.command, ProgramCommand::DumpReports);
    EXPECT_EQ(parsed.request.dumpArguments, (Args{"--config", "x.ini", "3"}));
}

} // namespace
} // namespace orbo
