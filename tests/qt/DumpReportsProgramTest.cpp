// The program's --dump-reports mode, run as scripts run it: no display at all.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The result joins the command's standard output and its exit status, so one string can be checked
// for both. If the pipe cannot be opened the string is empty and has no "exit" part.
std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char chunk[256];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, n);
    const int status = pclose(pipe);
    return output + "exit " + std::to_string(WEXITSTATUS(status));
}

TEST(DumpReportsProgram, RunsWithoutADisplay) {
    const std::string output = run(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " ORBO_PROGRAM
        " --dump-reports --config " ORBO_SOURCE_DIR "/data/skins/config/config.ini 1 2>/dev/null");
    // One line of eight bytes takes 24 characters: 16 hex digits, 7 spaces and the newline.
    EXPECT_EQ(output.substr(0, 24), "07 10 01 01 00 00 00 00\n");
    EXPECT_NE(output.find("exit 0"), std::string::npos) << output;
}

TEST(DumpReportsProgram, MissingChosenFileEndsWithStatusTwo) {
    // Here standard error goes into the pipe, so the message itself can be compared.
    const std::string output =
        run("env -u DISPLAY " ORBO_PROGRAM " --dump-reports --config /nonexistent/config.ini 2>&1");
    EXPECT_EQ(output,
              "ORBO_GMouse: cannot read the configuration file /nonexistent/config.ini\nexit 2");
}

} // namespace
