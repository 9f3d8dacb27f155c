#pragma once
// The program's command line. Without a command it starts the window (with "-HIDE",
// "--if-present", the toolkit's own options and the simulated mouse's); a command does its work without a display
// and ends the program. Options of the form "--name" are all the program's: an unknown one is an
// error, as is anything a command does not take.

#include <string>
#include <string_view>
#include <vector>

namespace orbo {

enum class ProgramCommand {
    Window,
    DumpReports,
    ListDevices,
    Apply,
    Status,
    Programs, // --programs: the program profiles' rules
    Program,  // --program NAME=N, --program NAME=: one rule set or removed
    Help,
    Version
};

struct CommandLineRequest {
    ProgramCommand command = ProgramCommand::Window;
    bool simulate = false; // the simulated mouse in place of the real one
    bool ifPresent = false; // --if-present: the window starts only when the mouse is plugged in
    int config = 0;        // --apply N: 1..5; 0 for the file's current configuration
    std::string simulateLog;   // --simulate-log FILE: the simulated mouse's report log
    std::string simulateInput; // --simulate-input FILE: commands that play its buttons
    std::vector<std::string> dumpArguments; // the words after --dump-reports, which it reads itself
    std::string programRule;                // --program's NAME=N, checked by parseRuleArgument
};

struct ParsedCommandLine {
    CommandLineRequest request;
    std::string error; // one line for the user; empty when the command line is good
};

// args: the words after the program's name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// What --help prints.
std::string_view usageText();

// Exit status of a command line that cannot be carried out as given.
inline constexpr int kBadArguments = 2;

} // namespace orbo
