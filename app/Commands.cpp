/*
 * Carries out a command-line request without a window. runCommand first turns away commands that
 * would read a user folder marked unsafe, then hands the request to one helper, which writes
 * results to out, errors to err and returns the exit status. Applying and reporting status each
 * fill an AppState of their own from the user's files, so nothing is shared between calls. The
 * remaining functions build or take apart "label: value" text; the wording one of them writes is
 * what another looks for, so both must change together.
 */
#include "app/Commands.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/DumpReports.h"
#include "app/FileFailureText.h"
#include "app/MouseAccess.h"
#include "app/StreamDialogs.h"
#include "config/ApplyProfile.h"
#include "config/ConfigFile.h"
#include "config/ConfigurationActions.h"
#include "config/ProgramRules.h"
#include "device/DeviceLink.h"
#include "platform/Hid.h"
#include "platform/ProfileFiles.h"
#include "platform/Repaint.h"
#include "platform/SystemSettings.h"
#include "platform/ThreadPriority.h"

#include <algorithm>
#include <cstdio>

namespace orbo {

namespace {

// There is no window to draw again.
class NoRepaint : public RepaintRequester {
public:
    void requestRepaint() override {}
};

// The mask keeps the low 16 bits, so the result is four digits and fits the buffer with its
// terminator: 0x1A gives "001A", 0x12345 gives "2345".
std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

// Finding no nodes, or a mouse this user may not open, is a result to print and not a failure: the
// status is 0 either way.
int listDevices(HidAccess& hid, std::ostream& out) {
    const auto nodes = hid.listNodes();
    if (nodes.empty())
        out << "no HID device nodes\n";
    for (const HidNode& node : nodes) {
        out << node.path << "  " << hex4(node.vendorId) << ':' << hex4(node.productId)
            << (isMouseIdentity(node.vendorId, node.productId) ? "  the mouse" : "")
            << "  read: " << (node.mayRead ? "yes" : "no")
            << "  write: " << (node.mayWrite ? "yes" : "no") << '\n';
        if (node.collections.empty())
            out << "    collections: cannot be read\n";
        for (const HidCaps& caps : node.collections)
            out << "    collection: usage page 0x" << hex4(caps.usagePage) << " usage 0x"
                << hex4(caps.usage) << "  input report " << caps.inputReportLength
                << " bytes  feature report " << caps.featureReportLength << " bytes\n";
    }
    if (mouseWithoutAccess(hid))
        out << MOUSE_NO_ACCESS.in(UiLanguage::English) << '\n';
    return 0;
}

// Returns 0 only when the mouse was reached and the files took the configuration. The steps run
// from the least to the most lasting effect: open the mouse, make the user's files, load the
// state, then apply it.
int apply(const CommandLineRequest& request, const Paths& paths, CommandBackends& backends,
          std::ostream& out, std::ostream& err) {
    AppState state;
    state.paths = paths;
    StreamDialogs dialogs(err);
    NoRepaint repaint;

    // The mouse first: without it nothing is to be changed, not even the files.
    if (!DiscoverDevice(state.deviceLink, backends.hid, [](const DeviceChange&) {})) {
        err << mouseMissingText(backends.hid, UiLanguage::English) << '\n';
        return 1;
    }
    // Discovery can report success and still leave no handle for writing settings, so this is
    // tested separately, and before seedUserFiles, so that a failure here leaves the files alone.
    if (state.deviceLink.writeHandle == noHidHandle) {
        err << "ORBO_GMouse: the mouse's settings collection could not be opened\n";
        return 1;
    }
    // A failure ends the command here, whereas the window's start-up shows the message and goes on
    // with defaults.
    if (const auto failure = seedUserFiles(paths)) {
        err << "ORBO_GMouse: " << *failure << '\n';
        return 1;
    }
    // Must come before the choice below: it fills state.currentConfig, which loadProfile is given
    // when no configuration was named.
    readInitValues(state, backends.files, paths.configPath);
    // A configuration named is chosen as its button in the window would, with its own macros;
    // without one, the current configuration is applied as start-up applies it.
    if (request.config != 0) {
        chooseConfiguration(state, backends.files, dialogs, request.config);
    } else {
        loadProfile(state, backends.files, dialogs, paths.configPath, state.currentConfig,
                    LoadFrom::Configuration);
        loadLanguageMacros(state, backends.files, dialogs);
    }
    // No window runs here, so no program profiles are told of the Apply.
    const auto failed = applyProfile(state, backends.files, backends.settings, repaint, nullptr);
    // Printed in both outcomes, because the settings have been sent even when saving failed; the
    // text's first line tells the two apart.
    out << appliedText(state, backends.settings, !failed);
    if (!failed)
        return 0;
    // The mouse runs the configuration now, but the next start loads what the files name.
    err << "ORBO_GMouse: " << SAVE_FAILED.in(UiLanguage::English)
        << fileWithFailure(failed->paths, failed->failure, UiLanguage::English) << '\n'
        << "ORBO_GMouse: configuration " << state.currentConfig.load()
        << " was sent to the mouse and the desktop settings were set, but the next start will "
           "not load it\n";
    // Status 1 here does not mean that nothing changed: the mouse already runs the configuration.
    return 1;
}

std::string ruleText(const ProgramRule& rule) {
    return rule.program + " = configuration " + std::to_string(rule.config);
}

// Rules are listed even while program profiles are off, and a missing file is not created here.
int listPrograms(const Paths& paths, ProfileFiles& files, std::ostream& out) {
    const ProgramRules rules = readProgramRules(files, paths.programsPath());
    out << "program profiles: " << (rules.enabled ? "on" : "off") << '\n';
    if (rules.rules.empty())
        out << "no rules\n";
    for (const ProgramRule& rule : rules.rules)
        out << ruleText(rule) << '\n';
    return 0;
}

// Adds, changes or removes one rule by reading the whole set, altering it in memory and writing it
// back. A configuration of 0 in the parsed argument means removal.
int setProgram(const CommandLineRequest& request, const Paths& paths, ProfileFiles& files,
               std::ostream& out, std::ostream& err) {
    // Parsed before any file is touched, so a malformed argument creates nothing and gets its own
    // exit status.
    const auto argument = parseRuleArgument(request.programRule);
    if (!argument) {
        err << "ORBO_GMouse: --program takes NAME=N or NAME=\n";
        return kBadArguments;
    }
    if (const auto failure = seedUserFiles(paths)) {
        err << "ORBO_GMouse: " << *failure << '\n';
        return 1;
    }
    const std::string& path = paths.programsPath();
    ProgramRules rules = readProgramRules(files, path);
    // Kept because setRule's result does not tell whether a removal found its rule. Going from 4
    // rules to 3 prints "rule removed"; staying at 4 prints "had no rule".
    const std::size_t before = rules.rules.size();
    if (!setRule(rules, argument->program, argument->config)) {
        err << "ORBO_GMouse: there are " << kMostProgramRules
            << " program profiles already; remove one first\n";
        return 1;
    }
    // Success is reported only after this write. A removal that matched no rule still writes the
    // set.
    if (!writeProgramRules(files, path, rules)) {
        err << "ORBO_GMouse: the program profiles could not be saved to " << path << '\n';
        return 1;
    }
    if (argument->config != 0)
        out << ruleText({argument->program, argument->config}) << '\n';
    else
        out << argument->program
            << (rules.rules.size() < before ? ": rule removed\n" : ": had no rule\n");
    return 0;
}

} // namespace

// Both lines have the "label: value" form that statusLinesOf splits. A running value of 0 means no
// program profile is in force.
std::string programProfileRunText(const FocusedWindow& seenLast, int running) {
    std::string seen = seenLast.windowClass;
    // Class "viewer" with executable "view" gives "viewer (view)", an executable alone gives
    // "(view)", and neither gives "-" below.
    if (!seenLast.executable.empty())
        seen += (seen.empty() ? "" : " ") + ("(" + seenLast.executable + ")");
    return "program seen last: " + (seen.empty() ? "-" : seen) + "\nmouse runs: " +
           (running != 0 ? "configuration " + std::to_string(running) + " for that program"
                         : std::string("the configuration last applied")) +
           "\n";
}

// Splits each line at its first ": ", so a later ": " stays in the value. Lines without a label
// are dropped: of appliedText's output, "configuration 3 applied" disappears and "wheel lines:
// ..." is kept.
std::vector<StatusLine> statusLinesOf(const std::string& text) {
    std::vector<StatusLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a final newline, find returns npos and min turns it into the text's size; start
        // then passes the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (const auto colon = line.find(": "); colon != std::string::npos && colon > 0)
            lines.push_back({line.substr(0, colon), line.substr(colon + 2)});
        start = end + 1;
    }
    return lines;
}

namespace {

// Written by appliedText and searched for by appliedTextSaysNotSaved. The leading space follows
// the configuration number, and the newline must stay because the search includes it.
constexpr std::string_view kNotSaved = " sent to the mouse, not saved\n";

} // namespace

// The saved flag changes only the first line. The stored pointer speed counts from 0, so a stored
// 4 is shown as 5.
std::string appliedText(const AppState& state, SystemSettings& settings, bool saved) {
    // The window shows the speed as its row, 1 to 10; the desktop takes it on a scale of its own.
    // Wheel lines are the same number on both.
    return "configuration " + std::to_string(state.currentConfig) +
           (saved ? std::string(" applied\n") : std::string(kNotSaved)) + "pointer speed: " +
           std::to_string(state.profile.pointerSpeed + 1) +
           " (the window's scale, 1 to 10); the desktop's own value: " +
           settings.pointerSpeedStatus() + "\nwheel lines: " + settings.wheelScrollLinesStatus() +
           "\n";
}

// Lets a caller that holds just the text learn whether saving failed. Only the first line counts,
// and text without a newline yields false.
bool appliedTextSaysNotSaved(const std::string& text) {
    const std::size_t end = text.find('\n');
    return end != std::string::npos && text.substr(0, end + 1).ends_with(kNotSaved);
}

// Only reports: unlike apply, it does not seed the user's files.
std::vector<StatusLine> statusLines(const Paths& paths, CommandBackends& backends) {
    AppState state;
    // Without the file the state holds no configuration worth showing, so the lines below print a
    // note and "-" instead.
    const bool haveConfig = backends.files.fileExists(paths.configPath);
    if (haveConfig)
        readInitValues(state, backends.files, paths.configPath);
    std::vector<StatusLine> lines{
        {"version", std::string(ABOUT_TEXT)},
        {"layout", paths.installed() ? "installed" : "build tree"},
        {"program folder", paths.exeDir},
        {"shipped data", paths.dataDir},
        {"user files", paths.userDir},
        {"configuration file",
         paths.configPath + (haveConfig ? "" : " (not there yet: the first start makes it)")},
        {"current configuration", haveConfig ? std::to_string(state.currentConfig.load()) : "-"},
        {"pointer speed", backends.settings.pointerSpeedStatus()},
        {"wheel lines", backends.settings.wheelScrollLinesStatus()},
    };
    if (backends.priority != nullptr)
        lines.push_back({"macro threads", backends.priority->status()});
    const ProgramRules rules = readProgramRules(backends.files, paths.programsPath());
    lines.push_back({"program profiles", std::string(rules.enabled ? "on" : "off") + ", " +
                                             std::to_string(rules.rules.size()) + " rules"});
    // The label repeats for each rule, so labels are not unique keys.
    for (const ProgramRule& rule : rules.rules)
        lines.push_back({"program rule", ruleText(rule)});
    if (!backends.focusWay.empty())
        lines.push_back({"window in front learnt by", backends.focusWay});
    if (backends.instanceLines.empty())
        lines.push_back({"program seen last", "- (no instance of the program runs)"});
    // Adds nothing when no instance answered; the placeholder above then stands in for these
    // lines.
    lines.insert(lines.end(), backends.instanceLines.begin(), backends.instanceLines.end());
    return lines;
}

int runCommand(const CommandLineRequest& request, const Paths& paths, CommandBackends& backends,
               std::ostream& out, std::ostream& err) {
    // --dump-reports --config FILE reads the file it is given, not the user's.
    const auto& dump = request.dumpArguments;
    // Device listing, help and version stay usable with an unsafe user folder, as does a report
    // dump whose arguments contain "--config".
    const bool readsUserFiles = (request.command == ProgramCommand::DumpReports &&
                                 std::find(dump.begin(), dump.end(), "--config") == dump.end()) ||
                                request.command == ProgramCommand::Apply ||
                                request.command == ProgramCommand::Status ||
                                request.command == ProgramCommand::Programs ||
                                request.command == ProgramCommand::Program;
    if (readsUserFiles && !paths.userDirUnsafe.empty()) {
        err << "ORBO_GMouse: " << paths.userDirUnsafe << '\n';
        return 1;
    }
    switch (request.command) {
    case ProgramCommand::DumpReports:
        return dumpReports(request.dumpArguments, paths.configPath, backends.files, out, err);
    case ProgramCommand::ListDevices:
        return listDevices(backends.hid, out);
    case ProgramCommand::Apply:
        return apply(request, paths, backends, out, err);
    case ProgramCommand::Programs:
        return listPrograms(paths, backends.files, out);
    case ProgramCommand::Program:
        return setProgram(request, paths, backends.files, out, err);
    case ProgramCommand::Status:
        for (const StatusLine& line : statusLines(paths, backends))
            out << line.label << ": " << line.value << '\n';
        return 0;
    case ProgramCommand::Help:
        out << usageText();
        return 0;
    case ProgramCommand::Version:
        out << ABOUT_TEXT << '\n';
        return 0;
    // The one case that leaves the switch without returning, so it reaches the error below;
    // callers must start the window themselves.
    case ProgramCommand::Window:
        break;
    }
    err << "ORBO_GMouse: the window is not a command\n";
    return kBadArguments;
}

} // namespace orbo
