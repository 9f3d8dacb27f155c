#pragma once
// Programs and documents the desktop opens on the program's behalf.

#include <string>
#include <string_view>

namespace orbo {

class Shell {
public:
    virtual ~Shell() = default;

    // Starts "calc.exe" (a calculator) or "cmd.exe" (a command shell in a terminal), each with a
    // window of its own and detached from this process. Any other text starts nothing. A program
    // that cannot be found or started is ignored.
    virtual void launchProgram(std::string_view command) = 0;
    // Opens the address with the desktop's URL handler. False when no handler took it (there is
    // none, or it failed), so that the user can be given the address instead.
    virtual bool openUrl(const std::string& url) = 0;
};

} // namespace orbo
