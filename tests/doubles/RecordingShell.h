#pragma once
// Shell operations for tests: every program launch and opened address is recorded, none is run.

#include "platform/Shell.h"

#include <mutex>
#include <string>
#include <vector>

namespace orbo::sim {

class RecordingShell : public Shell {
public:
    void launchProgram(SystemProgram program) override;
    bool openUrl(const std::string& url) override;
    // Whether the desktop is to have a handler for web addresses; it has one unless told.
    void setUrlHandler(bool present);

    std::vector<SystemProgram> launches() const;
    std::vector<std::string> urls() const;

private:
    mutable std::mutex mutex_;
    std::vector<SystemProgram> launches_;
    std::vector<std::string> urls_;
    bool urlHandler_ = true;
};

} // namespace orbo::sim
