/*
 * Keeps the list that maps program names to configurations: it checks names, looks up a window,
 * edits the list, and moves it to and from an INI section or a command-line argument. Entries from
 * the file and edits through setRule pass the same name and range checks, and both treat names
 * differing only in ASCII case as one program. List order matters, because the lookup stops at the
 * first match and the file numbers its entries in that order.
 */
#include "config/ProgramRules.h"

#include "base/Utf16.h"
#include "config/ConfigFile.h"
#include "platform/ProfileFiles.h"

#include <algorithm>
#include <charconv>

namespace orbo {

namespace {

constexpr std::string_view kSection = "Programs";
// Room for the longest name, whatever its characters count in UTF-16 units.
constexpr std::size_t kReadUnits = kProgramNameBytes + 2;

// Bytes outside A to Z pass unchanged, so multi-byte UTF-8 characters stay intact and the result
// does not depend on the locale.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isConfig(int config) {
    return config >= 1 && config <= kUserConfigs;
}

// The whole text must be a number. Empty text, "3x" and an overflowing number all give -1, which
// isConfig refuses and which, as a count, makes the reading loop run zero times.
int numberOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

} // namespace

bool isProgramName(std::string_view name) {
    if (name.empty() || name.size() > kProgramNameBytes || !isValidUtf8(name))
        return false;
    if (name.front() == ' ' || name.back() == ' ')
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool sameProgram(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// Rule order decides, not the kind of name: with A=2 before B=3, a window of class B run by
// executable A gets 2. A name the window lacks is skipped rather than compared.
std::optional<int> ruleFor(const ProgramRules& rules, const FocusedWindow& window) {
    if (!rules.enabled)
        return std::nullopt;
    for (const ProgramRule& rule : rules.rules) {
        if ((!window.windowClass.empty() && sameProgram(rule.program, window.windowClass)) ||
            (!window.executable.empty() && sameProgram(rule.program, window.executable)))
            return rule.config;
    }
    return std::nullopt;
}

// All arguments are checked before the list is touched. Removing a program that has no rule still
// succeeds, as the list is already as asked.
bool setRule(ProgramRules& rules, std::string_view program, int config) {
    if (!isProgramName(program) || (config != 0 && !isConfig(config)))
        return false;
    auto& list = rules.rules;
    const auto found = std::find_if(list.begin(), list.end(), [&](const ProgramRule& rule) {
        return sameProgram(rule.program, program);
    });
    if (config == 0) {
        if (found != list.end())
            list.erase(found);
    } else if (found != list.end()) {
        // The stored spelling of the name stays; only the configuration changes. This path comes
        // before the size check, so a full list can still be edited.
        found->config = config;
    } else {
        if (list.size() >= static_cast<std::size_t>(kMostProgramRules))
            return false;
        list.push_back({std::string(program), config});
    }
    return true;
}

ProgramRules readProgramRules(ProfileFiles& files, const std::string& path) {
    ProgramRules rules;
    // Anything but "0" counts as on, including a missing value.
    rules.enabled = files.readValue(path, kSection, "Enabled", 4) != "0";
    // A count of 100 is cut to 64, and an unreadable one stays at -1.
    const int count =
        std::min(numberOf(files.readValue(path, kSection, "Count", 8)), kMostProgramRules);
    for (int n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n);
        const std::string program = files.readValue(path, kSection, "Program" + number, kReadUnits);
        const int config = numberOf(files.readValue(path, kSection, "Config" + number, 4));
        // Compared with the entries accepted so far, so an entry dropped for a bad configuration
        // does not block a later good one for the same program.
        const bool named =
            std::any_of(rules.rules.begin(), rules.rules.end(),
                        [&](const ProgramRule& r) { return sameProgram(r.program, program); });
        if (isProgramName(program) && isConfig(config) && !named)
            rules.rules.push_back({program, config});
    }
    return rules;
}

bool writeProgramRules(ProfileFiles& files, const std::string& path, const ProgramRules& rules) {
    const std::string section(kSection);
    std::vector<IniWrite> writes{{section, "Enabled", rules.enabled ? "1" : "0"},
                                 {section, "Count", std::to_string(rules.rules.size())}};
    // Numbers start at 1, as the reader expects. Count is what stops the reader, so entries
    // numbered beyond it have no effect.
    for (std::size_t i = 0; i < rules.rules.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        writes.push_back({section, "Program" + number, rules.rules[i].program});
        writes.push_back({section, "Config" + number, std::to_string(rules.rules[i].config)});
    }
    return files.writeValues(path, writes);
}

std::optional<RuleArgument> parseRuleArgument(std::string_view text) {
    // The last "=" splits the argument, so a name may contain one: "a=b=3" means program "a=b"
    // with configuration 3.
    const auto equals = text.rfind('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    RuleArgument argument{std::string(text.substr(0, equals)), 0};
    const std::string_view config = text.substr(equals + 1);
    if (!config.empty()) {
        // Exactly one character is accepted, so "03" is malformed. "NAME=0" is refused too,
        // because 0 is no configuration here; removal is asked for with an empty number.
        argument.config = config.size() == 1 ? numberOf(config) : -1;
        if (!isConfig(argument.config))
            return std::nullopt;
    }
    if (!isProgramName(argument.program))
        return std::nullopt;
    return argument;
}

} // namespace orbo
