#pragma once
// Chooses the mouse the program talks to: the real one through hidraw, or the simulated one with
// its outside view (a log of the reports it receives, commands that play its buttons).

#include "platform/Hid.h"

#include <memory>
#include <string>

namespace orbo::qt {

struct MouseOptions {
    bool simulate = false;  // "--simulate"
    std::string logPath;    // "--simulate-log FILE"
    std::string inputPath;  // "--simulate-input FILE"
};

class MouseBackend {
public:
    virtual ~MouseBackend() = default;
    virtual HidAccess& hid() = 0;
};

// Nothing, with the reason in `error`, when the log or the input file cannot be opened.
std::unique_ptr<MouseBackend> makeMouseBackend(const MouseOptions& options, std::string& error);

} // namespace orbo::qt
