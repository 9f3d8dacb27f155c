/*
 * Keeps launch commands as owned strings under a mutex and hands out copies of the list.
 */
#include "platform/sim/RecordingShell.h"

namespace orbo::sim {

void RecordingShell::launchProgram(std::string_view command) {
    std::lock_guard lock(mutex_);
    launches_.emplace_back(command);
}

std::vector<std::string> RecordingShell::launches() const {
    std::lock_guard lock(mutex_);
    return launches_;
}

} // namespace orbo::sim
