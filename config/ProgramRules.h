#pragma once
// Program profiles: which configuration the mouse runs while a program's window is in front. A
// program is named by its window class or its executable's file name, compared without regard to
// ASCII case. The rules live in a file of their own in the user's folder, written in one
// replacement; config.ini does not hold them.

#include "platform/FocusedWindow.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbo {

class ProfileFiles;

struct ProgramRule {
    std::string program;
    int config = 0; // 1..5
};

struct ProgramRules {
    bool enabled = true; // the switch of the whole feature
    std::vector<ProgramRule> rules;
};

// Longest program name kept, in bytes; also what a way cuts a window's names to.
inline constexpr std::size_t kProgramNameBytes = 255;
// Rules the file holds at most; entries past this are not read.
inline constexpr int kMostProgramRules = 64;

// A name a rule can hold: 1..kProgramNameBytes bytes of valid UTF-8, no control character, no
// blank at either end (the file trims values).
bool isProgramName(std::string_view name);

// Whether two program names are the same program: equal but for ASCII case.
bool sameProgram(std::string_view a, std::string_view b);

// The configuration for the window: the first rule naming its class or its executable; none for
// a window no rule names, or while the feature is off.
std::optional<int> ruleFor(const ProgramRules& rules, const FocusedWindow& window);

// Adds the rule or changes the configuration of the one naming the same program; config 0
// removes it. False (and nothing changes) for a bad name or configuration, or when the list is
// full.
bool setRule(ProgramRules& rules, std::string_view program, int config);

// The file's rules. A missing file gives no rules with the feature on; entries with a bad name or
// configuration, and a later entry for a program already named, are left out.
ProgramRules readProgramRules(ProfileFiles& files, const std::string& path);
// False when the file could not be written; it then stays as it was.
bool writeProgramRules(ProfileFiles& files, const std::string& path, const ProgramRules& rules);

// "NAME=N" (N 1..5) or "NAME=" (remove) from the command line; none when malformed.
struct RuleArgument {
    std::string program;
    int config = 0; // 0: remove
};
std::optional<RuleArgument> parseRuleArgument(std::string_view text);

} // namespace orbo
