#pragma once
// Why the program ended: its exit status and the one line it leaves on standard error. Started by
// the desktop's service manager when the mouse is plugged in, the program has nobody watching but
// the journal, so every end other than the user's own Exit says why.

#include <string>

namespace orbo {

enum class EndReason {
    Exit,                 // the user chose "Exit Driver"
    CloseRequest,         // a termination signal: the session ends or the service is stopped
    Unplugged,            // the mouse was removed
    AlreadyRunning,       // another instance runs and was asked to show its window
    AlreadyRunningHidden, // another instance runs, and -HIDE asks for no window
    NotPluggedIn,         // --if-present without the mouse: nothing to start
    MouseAbsent,          // a start without the mouse
    MouseRefused,         // the mouse is there but this user may not open it
    SkinFileMissing,      // a skin layout file is missing (detail: its path)
    SkinFileUnreadable,   // a skin layout file is there but cannot be read (detail: path: why)
    NoDisplay,            // no display to open the window on (detail: which, or why not)
    UserFolderUnsafe,     // others could change the user's folder (detail: how, and the remedy)
};

struct ProgramEnd {
    EndReason reason = EndReason::Exit;
    std::string detail;
};

// 0 for an end that is no failure (the user's Exit, an unplug, a request to end, a start that
// found its work already done or not wanted); 1 for a failure.
int exitStatus(EndReason reason);

// "ORBO_GMouse: " and the reason; empty for the user's Exit. A start without the mouse adds a few
// lines on what was looked for and what to do.
std::string endLine(const ProgramEnd& end);

} // namespace orbo
