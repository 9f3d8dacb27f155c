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

// The window asks for no display it cannot have; a platform that needs none is left alone.
TEST(DisplayPlatform, MissingDisplayIsToldForThePlatformTheWindowRunsOn) {
    const struct {
        const char* platform;
        const char* display;
        const char* waylandDisplay;
        bool missing;
    } cases[] = {
        {"", ":0", "", false},
        {"", "", "", true},
        {"", "", "wayland-0", true}, // the window runs on XWayland, which is not there
        {"xcb", "", "", true},
        {"wayland", "", "wayland-0", false},
        {"wayland", "", "", true},
        {"offscreen", "", "", false},
        {"xcb;offscreen", "", "", false}, // the toolkit tries the next one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + "|" + c.display + "|" + c.waylandDisplay);
        EXPECT_EQ(!missingDisplay(c.platform, c.display, c.waylandDisplay).empty(), c.missing);
    }
}

} // namespace
} // namespace orbo
