#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

TEST(CommandLine, HideSwitch) {
    const std::pair<const char*, bool> cases[] = {
        {"/opt/orbo/ORBO_GMouse -HIDE", true},
        {"/opt/orbo/ORBO_GMouse --simulate -HIDE", true},
        {"/opt/orbo/ORBO_GMouse -HIDEAWAY", true}, // only four letters are compared
        {"/opt/orbo/ORBO_GMouse -hide", false},
        {"/opt/orbo/ORBO_GMouse -HIDE --simulate", false}, // a later switch
        {"/opt/my-tools/ORBO_GMouse", false},              // the only dash is in the path
        {"/opt/orbo/ORBO_GMouse", false},
        {"HIDE", true}, // no dash: the whole line
        {"-HID", false},
    };
    for (const auto& [line, hidden] : cases)
        EXPECT_EQ(asksToStartMinimised(line), hidden) << line;
}

} // namespace
} // namespace orbo
