#pragma once
// Chooses the mouse the program talks to: the real one through hidraw, or the simulated one with
// its outside view (a log of the reports it receives, commands that play its buttons).

#include "platform/Hid.h"

#include <memory>
#include <optional>
#include <string>

namespace orbo::qt {

struct MouseOptions {
    bool simulate = false;  // "--simulate"
    std::string logPath;    // "--simulate-log FILE"
    std::string inputPath;  // "--simulate-input FILE"
};

// The mouse options of the command line; nothing, with the reason in `error`, when they are
// malformed (a missing FILE, a simulation option without "--simulate").
std::optional<MouseOptions> mouseOptions(int argc, char** argv, std::string& error);

class MouseBackend {
public:
    virtual ~MouseBackend() = default;
    virtual HidAccess& hid() = 0;
};

// Nothing, with the reason in `error`, when the log or the input file cannot be opened.
std::unique_ptr<MouseBackend> makeMouseBackend(const MouseOptions& options, std::string& error);

} // namespace orbo::qt
