// Opening the web page through the desktop's opener, with stand-in openers on a private PATH.

#include "platform/linux/LinuxShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace orbo::linux_os {
namespace {

namespace fs = std::filesystem;

// Checks how openUrl judges the desktop's opener and what it passes to it. Each test writes a
// small shell script named xdg-open into a private folder that comes first on PATH, so the lookup
// by name finds the script. The script's exit status, or what it writes to a report file, then
// shows the outcome. PATH is process-wide, so the fixture saves it and puts it back.
class UrlOpener : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        bin_ = fs::temp_directory_path() / ("orbo-opener-" + std::to_string(random()));
        fs::create_directories(bin_);
        const char* path = std::getenv("PATH");
        // Copied into a string because the setenv that follows may invalidate the pointer from
        // getenv.
        savedPath_ = path ? path : "";
        ::setenv("PATH", (bin_.string() + ":/usr/bin:/bin").c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath_.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(bin_, ignored);
    }

    void installOpener(const std::string& body) {
        const fs::path opener = bin_ / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n" << body;
        fs::permissions(opener, fs::perms::owner_all);
    }

    fs::path bin_;
    std::string savedPath_;
};

TEST_F(UrlOpener, SaysWhetherTheOpenerTookTheAddress) {
    const struct {
        const char* opener; // empty: none installed
        bool taken;
    } cases[] = {
        {"", false},
        {"exit 3\n", false}, // no handler for web addresses
        {"kill -9 $$\n", false},
        {"exit 0\n", true},
        {"exec sleep 3\n", true}, // a browser that keeps the opener past its two seconds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        // The cases share one folder, so the previous script must go first; removing a missing
        // file is no error.
        fs::remove(bin_ / "xdg-open");
        if (*c.opener != 0)
            installOpener(c.opener);
        EXPECT_EQ(LinuxShell().openUrl("https://example.org/"), c.taken);
    }
}

TEST_F(UrlOpener, AddressIsTheOpenersOneArgument) {
    const fs::path report = bin_ / "report";
    installOpener("echo \"$#|$1\" > '" + report.string() + "'\n");
    // A shell would split this at the space and semicolon and run the part in $( ). A count of 1
    // and the unchanged text show that it arrived whole.
    const std::string address = "https://example.org/a b;$(touch x)";
    EXPECT_TRUE(LinuxShell().openUrl(address));
    std::ifstream in(report);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "1|" + address);
}

} // namespace
} // namespace orbo::linux_os
