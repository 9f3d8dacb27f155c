#pragma once
// The shell operations on a Linux desktop.

#include "platform/Shell.h"

#include <span>
#include <string>
#include <string_view>

namespace orbo::linux_os {

// The programs that stand in for the system program, in order of preference.
std::span<const char* const> programCandidates(SystemProgram program);

// The full path of the first candidate that is an executable file in one of the folders of a PATH
// value; empty when none is. Relative folders (and the empty entry, meaning the current folder)
// are skipped, so the working folder can never put a program of its own in place.
std::string findProgram(std::span<const char* const> candidates, std::string_view pathVariable);

// Runs the program in a session of its own, as a grandchild of this process so
// that it outlives it and leaves no zombie behind. No shell sees the path. Failures are ignored.
// `argument`, when not empty, is the program's one argument.
void startDetached(const std::string& program, const std::string& argument = {});

// Starts the program as startDetached does and tells whether it took the job on: true when it
// ends successfully or is still running after `patienceMs`, false when it could not be started
// or ended with a failure within that time.
bool startWatched(const std::string& program, const std::string& argument, int patienceMs);

class LinuxShell : public Shell {
public:
    void launchProgram(SystemProgram program) override;
    // Hands the address to the desktop's opener (xdg-open); false when there is none or it fails.
    bool openUrl(const std::string& url) override;
};

} // namespace orbo::linux_os
