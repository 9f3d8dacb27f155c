/*
 * Keeps each launch and address in lists under one mutex, so code under test may call from one
 * thread while the test looks from another; the readers return copies made under that lock.
 */
#include "tests/doubles/RecordingShell.h"

namespace orbo::sim {

void RecordingShell::launchProgram(SystemProgram program) {
    std::lock_guard lock(mutex_);
    launches_.push_back(program);
}

std::vector<SystemProgram> RecordingShell::launches() const {
    std::lock_guard lock(mutex_);
    return launches_;
}

bool RecordingShell::openUrl(const std::string& url) {
    std::lock_guard lock(mutex_);
    urls_.push_back(url);
    return urlHandler_;
}

void RecordingShell::setUrlHandler(bool present) {
    std::lock_guard lock(mutex_);
    urlHandler_ = present;
}

std::vector<std::string> RecordingShell::urls() const {
    std::lock_guard lock(mutex_);
    return urls_;
}

} // namespace orbo::sim
