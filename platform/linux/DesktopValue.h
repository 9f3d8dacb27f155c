#pragma once
// One setting of the desktop reached one way (a settings tool, an X server property, a file), on
// the scale the program uses. It keeps why its last read or write failed, and what of a write that
// was made did not take, for the status report.

#include "platform/linux/RunTool.h"

#include <optional>
#include <string>

namespace orbo::linux_os {

class DesktopValue {
public:
    virtual ~DesktopValue() = default;

    // Where the value lives, as the status report names it.
    virtual std::string name() const = 0;
    // Nothing when it cannot be read; failure() then says why.
    virtual std::optional<int> read() = 0;
    // False when it was not set; failure() then says why.
    virtual bool write(int value) = 0;

    const std::string& failure() const { return failure_; }
    // Set after a write that took effect but not wholly (not kept for the next session, say).
    const std::string& shortfall() const { return shortfall_; }

protected:
    std::optional<int> failed(std::string why) {
        failure_ = std::move(why);
        return std::nullopt;
    }
    void succeeded() { failure_.clear(); }
    // For the ways that write with a settings tool: runs it and keeps why it failed.
    bool writeWithTool(const std::vector<std::string>& command) {
        const ToolResult result = runTool(command);
        if (!result.succeeded()) {
            failed(result.failure(command.front()));
            return false;
        }
        succeeded();
        return true;
    }
    // A write tells it each time, empty when the whole change took.
    void fellShort(std::string what) { shortfall_ = std::move(what); }

private:
    std::string failure_;
    std::string shortfall_;
};

} // namespace orbo::linux_os
