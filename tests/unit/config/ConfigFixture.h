/*
 * Gives each configuration test a folder, a state and platform doubles of its own, and the text of
 * a default section to compare with or to edit. Code under test writes through the counting
 * wrapper, while tests read the result through the store beneath it or as raw bytes. The folder is
 * made before each test and removed after it.
 */
#pragma once
// A runnable tree in a temporary folder, the real INI store counted per file, and the recording
// platform pieces: what the configuration code needs to run as in the program.

#include "app/AppState.h"
#include "platform/linux/IniFileStore.h"
#include "platform/sim/CountingProfileFiles.h"
#include "platform/sim/CountingRepaint.h"
#include "platform/sim/QuietPlatform.h"
#include "platform/sim/RecordingDialogs.h"
#include "platform/sim/RecordingSystemSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orbo {

class ConfigFixture : public ::testing::Test {
protected:
    // A class that overrides this must call it before using the paths or the platform.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together keep tests apart, even when they run as separate processes
        // at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("orbo-config-" + std::string(info->test_suite_name()) + "-" + info->name());
        // An earlier run that was broken off may have left files, and many tests rely on starting
        // without a configuration file.
        std::filesystem::remove_all(dir);
        state.paths = makePaths(dir.string());
        std::filesystem::create_directories(state.paths.skinsDir + "/config");
        platform.files = files;
        platform.dialogs = dialogs;
        platform.settings = settings;
        platform.repaint = repaint;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps CRLF line ends and UTF-16 bytes exactly as given.
    static void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened gives an empty string, not a failure.
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    const std::string& configPath() const { return state.paths.configPath; }

    std::filesystem::path dir;
    // Must be declared before the counting wrapper, which is constructed from it.
    IniFileStore store;
    sim::CountingProfileFiles files{store};
    sim::RecordingDialogs dialogs;
    sim::RecordingSystemSettings settings;
    sim::CountingRepaint repaint;
    // For what runs over the whole platform, as the workers do.
    sim::QuietPlatform platform;
    AppState state;
};

// The section the built-in defaults give, in file order, with the given line ending.
inline std::string defaultSectionText(const std::string& section, const std::string& eol = "\n",
                                      int macroMode2 = 0) {
    std::string text = "[" + section + "]" + eol;
    const auto line = [&](const std::string& key, int value) {
        text += key + "=" + std::to_string(value) + eol;
    };
    // The numbers are written out, not taken from the built-in defaults, so that a change there
    // makes the comparisons fail. A deliberate change has to be made here too.
    const int buttons[] = {1, 2, 3, 5, 4, 16, 15};
    for (int i = 0; i < 7; ++i)
        line("K" + std::to_string(i), buttons[i]);
    line("DPI_LEVEL", 1);
    line("WHEEL_STATUS", 0);
    line("MACRO_MODE2", macroMode2);
    line("CYC_7COL_EN", 127);
    const int steps[] = {2, 4, 5, 7, 9, 11};
    const int colours[][3] = {{0, 0, 15},  {15, 15, 0}, {0, 15, 0},
                              {15, 0, 15}, {0, 15, 15}, {0, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        line("DPI_SET" + n, steps[i]);
        line("DPI_SET_EN" + n, 1);
        line("DPI" + n + "_R", colours[i][0]);
        line("DPI" + n + "_G", colours[i][1]);
        line("DPI" + n + "_B", colours[i][2]);
    }
    line("LED_TYPE", 1);
    line("LED_CYC_TIME", 2);
    line("DPI_SPEED", 4);
    line("WHEEL_SPEED", 2);
    line("USB_SPEED", 2);
    // The section ends with a line end, so callers can append more keys to it or start another
    // section.
    line("FIRE_TIME", 50);
    return text;
}

} // namespace orbo
