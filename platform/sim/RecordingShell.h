#pragma once
// Shell operations for tests: every program launch is recorded, none is run.

#include "platform/Shell.h"

#include <mutex>
#include <string>
#include <vector>

namespace orbo::sim {

class RecordingShell : public Shell {
public:
    void launchProgram(std::string_view command) override;

    std::vector<std::string> launches() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> launches_;
};

} // namespace orbo::sim
