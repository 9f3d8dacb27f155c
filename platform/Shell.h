#pragma once
// Programs and documents the desktop opens on the program's behalf.

#include <string>

namespace orbo {

// The system's own programs a button can start.
enum class SystemProgram { calculator, commandShell };

class Shell {
public:
    virtual ~Shell() = default;

    // Starts the calculator or a command shell in a terminal, each with a window of its own and
    // detached from this process. A program that cannot be found or started is ignored.
    virtual void launchProgram(SystemProgram program) = 0;
    // Opens the address with the desktop's URL handler. False when no handler took it (there is
    // none, or it failed), so that the user can be given the address instead.
    virtual bool openUrl(const std::string& url) = 0;
};

} // namespace orbo
