#include "app/DisplayPlatform.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

TEST(DisplayPlatform, WaylandSessionsAskForX11UnlessTheUserChose) {
    EXPECT_TRUE(wantsX11OnWayland("", "wayland", ""));
    EXPECT_TRUE(wantsX11OnWayland("", "", "wayland-0"));
    EXPECT_FALSE(wantsX11OnWayland("wayland", "wayland", "wayland-0"));
    EXPECT_FALSE(wantsX11OnWayland("offscreen", "", "wayland-0"));
    EXPECT_FALSE(wantsX11OnWayland("", "x11", ""));
    EXPECT_FALSE(wantsX11OnWayland("", "", ""));
}

} // namespace
} // namespace orbo
