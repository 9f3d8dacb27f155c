#include "app/ProgramCommand.h"

#include "config/ConfigFile.h"
#include "config/ProgramRules.h"

#include <charconv>
#include <optional>

namespace orbo {

namespace {

struct CommandWord {
    std::string_view word;
    ProgramCommand command;
};

constexpr CommandWord kCommands[] = {
    {"--list-devices", ProgramCommand::ListDevices},
    {"--apply", ProgramCommand::Apply},
    {"--status", ProgramCommand::Status},
    {"--programs", ProgramCommand::Programs},
    {"--program", ProgramCommand::Program},
    {"--help", ProgramCommand::Help},
    {"-h", ProgramCommand::Help},
    {"--version", ProgramCommand::Version},
};

std::optional<ProgramCommand> commandOf(std::string_view word) {
    for (const auto& [name, command] : kCommands)
        if (word == name)
            return command;
    return std::nullopt;
}

// Digits only, so a sign or a space makes it no number; the length is not limited here, and the
// conversion has to catch overflow.
bool isNumber(std::string_view word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// Returns a fresh request along with the message, so nothing parsed before the mistake reaches the
// caller.
ParsedCommandLine failure(std::string text) {
    return {{}, "ORBO_GMouse: " + text + " (ORBO_GMouse --help lists what it takes)"};
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    CommandLineRequest& request = parsed.request;
    if (!args.empty() && args.front() == "--dump-reports") {
        request.command = ProgramCommand::DumpReports;
        request.dumpArguments.assign(args.begin() + 1, args.end());
        return parsed;
    }
    std::string commandWord;
    std::string windowWord; // the first word only the window takes
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (const auto command = commandOf(word)) {
            if (!commandWord.empty())
                return failure(commandWord + " and " + word + " cannot be given together");
            commandWord = word;
            request.command = *command;
            if (*command == ProgramCommand::Apply && i + 1 < args.size() &&
                isNumber(args[i + 1])) {
                const std::string& number = args[++i];
                // Too many digits for an int is out of range as well.
                const auto [end, error] = std::from_chars(
                    number.data(), number.data() + number.size(), request.config);
                if (error != std::errc() || request.config < 1 ||
                    request.config >= kAppliedConfig)
                    return failure("--apply " + number + ": the configurations are 1 to " +
                                   std::to_string(kAppliedConfig - 1));
            }
            if (*command == ProgramCommand::Program) {
                if (i + 1 == args.size() || !parseRuleArgument(args[i + 1]))
                    return failure("--program takes NAME=N (N 1 to " +
                                   std::to_string(kUserConfigs) +
                                   ") or NAME= to remove; NAME is a window class or an "
                                   "executable's file name");
                request.programRule = args[++i];
            }
        } else if (word == "--simulate") {
            request.simulate = true;
        } else if (word == "--if-present") {
            request.ifPresent = true;
        } else if (word == "--simulate-log" || word == "--simulate-input") {
            if (i + 1 == args.size())
                return failure(word + " needs a file");
            (word == "--simulate-log" ? request.simulateLog : request.simulateInput) = args[++i];
        } else if (word.starts_with("--")) {
            return failure("unknown option " + word);
        } else if (windowWord.empty()) {
            windowWord = word;
        }
    }
    if (!request.simulate && !(request.simulateLog.empty() && request.simulateInput.empty()))
        return failure("--simulate-log and --simulate-input go with --simulate");
    if (!commandWord.empty() && !windowWord.empty())
        return failure(commandWord + " does not take \"" + windowWord + "\"");
    if (!commandWord.empty() && request.ifPresent)
        return failure(commandWord + " does not take --if-present");
    return parsed;
}

std::string_view usageText() {
    return R"(usage: ORBO_GMouse [--simulate] [--if-present] [-HIDE]
       ORBO_GMouse [--simulate] --apply [N] | --list-devices | --status
       ORBO_GMouse --programs | --program NAME=N | --program NAME=
       ORBO_GMouse --dump-reports [--config FILE] [N] | --help | --version

Without a command the program opens its window and configures the mouse.
-HIDE, as the last word, starts it in the notification area (minimised where
the desktop has none); while another instance runs, that one is left as it is.

  --if-present      start only when the mouse is plugged in; else end at once
  --apply [N]       send configuration N (1 to 5; default: the current one) to
                    the mouse, set the desktop's pointer speed and wheel lines,
                    and end
  --list-devices    list the HID device nodes: vendor and product ids, their
                    collections, and whether this user may open them
  --status          where the files are, the current configuration, how the
                    desktop's settings are reached, the program profiles' rules,
                    how the window in front is learnt, and the program seen last
  --programs        list the program profiles: program, configuration
  --program NAME=N  while a window of program NAME (its window class or its
                    executable's file name, in any case) is in front, the mouse
                    runs configuration N (1 to 5); NAME= removes the rule. A
                    running instance follows at once
  --dump-reports [--config FILE] [N]
                    print the reports Apply would send for configuration N
                    (1 to 5, 6: the copy last applied, 7: the exchange
                    section; default: the current one) of FILE (default: the
                    program's configuration file), without a device
  --simulate        use the simulated mouse, and leave the desktop's settings
                    alone (they are only kept by the program)
  --simulate-log FILE, --simulate-input FILE
                    the simulated mouse's report log and input script
  --help, --version

Commands need no display. Status 0: done; 1: it could not be done (the
message says why); 2: the command line was wrong. The window ends with 0 on
Exit, an unplug or a request to end; when it cannot run (no mouse, no display,
a skin file missing) it says why on standard error and ends with 1.
)";
}

} // namespace orbo
