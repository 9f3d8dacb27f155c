// The desktop settings tools as the program starts them.

#include "platform/linux/RunTool.h"

#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>

namespace orbo::linux_os {
namespace {

// The window's program holds the termination signals back in every thread for its own exit
// sequence; a tool started with them held would outlive a kill or a logout.
TEST(RunTool, ToolsStartWithNoSignalHeldBack) {
    sigset_t held, before;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &held, &before);
    const ToolResult result = runTool({"/bin/grep", "^SigBlk:", "/proc/self/status"});
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_TRUE(result.succeeded()) << result.failure("grep");
    EXPECT_EQ(result.out, "SigBlk:\t0000000000000000\n");
}

} // namespace
} // namespace orbo::linux_os
