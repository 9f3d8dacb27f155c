#pragma once
// Runs a desktop's own settings tool and collects what it says. The program is looked up in the
// absolute folders of PATH and gets its arguments as they are: no shell sees them.

#include <string>
#include <vector>

namespace orbo::linux_os {

struct ToolResult {
    bool ran = false; // started and ended by itself
    int status = -1;  // its exit status when it ran
    std::string out;
    std::string err;

    bool succeeded() const { return ran && status == 0; }
    // The first line of what went wrong, for a message.
    std::string failure(const std::string& program) const;
};

ToolResult runTool(const std::vector<std::string>& command);

} // namespace orbo::linux_os
