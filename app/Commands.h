#pragma once
// The commands of the program's command line, carried out without a window or a display. Each
// returns the process's exit status: 0 done, 1 not possible (err says why), 2 a bad command line.

#include "app/Paths.h"
#include "app/ProgramCommand.h"
#include "platform/FocusedWindow.h"

#include <ostream>
#include <string>
#include <vector>

namespace orbo {

struct AppState;
class HidAccess;
class ProfileFiles;
class SystemSettings;
class ThreadPriority;

// One line of --status: what, and its value.
struct StatusLine {
    std::string label;
    std::string value;
};

struct CommandBackends {
    HidAccess& hid;
    SystemSettings& settings;
    ProfileFiles& files;
    ThreadPriority* priority = nullptr; // for --status; left out when it has nothing to say
    // For --status: how the window in front is learnt here, or why it cannot be; and what the
    // running instance says of the program profiles (nothing when none runs).
    std::string focusWay{};
    std::vector<StatusLine> instanceLines{};
};

// What --status prints, in order. Reads files only: it creates and changes none.
std::vector<StatusLine> statusLines(const Paths& paths, CommandBackends& backends);

// What a running instance tells --status of its program profiles: the window seen in front last
// and the configuration the mouse runs for it, as lines "label: value".
std::string programProfileRunText(const FocusedWindow& seenLast, int running);
// Those lines read back; lines of another form are left out.
std::vector<StatusLine> statusLinesOf(const std::string& text);

// What --apply prints once the current configuration went out: its number, whether the files took
// it, the pointer speed as the window shows it and the desktop's own values.
std::string appliedText(const AppState& state, SystemSettings& settings, bool saved);
// Whether lines of appliedText say the files did not take the configuration: a running window's
// answer to a handed-over --apply comes as those lines.
bool appliedTextSaysNotSaved(const std::string& text);

int runCommand(const CommandLineRequest& request, const Paths& paths, CommandBackends& backends,
               std::ostream& out, std::ostream& err);

} // namespace orbo
