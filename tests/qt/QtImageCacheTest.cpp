// Skin images read by the Qt backend: a FIFO in an image's place is no image, and reading it
// must not wait for a writer that never comes.

#include "platform/qt/QtImageCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbo::test {
namespace {

namespace fs = std::filesystem;

TEST(QtImageCache, FifoReadsAsMissingWithoutBlocking) {
    std::random_device random;
    const fs::path fifo = fs::temp_directory_path() / ("orbo-fifo-" + std::to_string(random()));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    qt::QtImageCache cache;
    // The size comes from the header, which is read as warily as the picture.
    auto read = std::async(std::launch::async, [&] {
        return !cache.size(fifo.string()) && cache.get(fifo.string()).isNull();
    });
    const bool answered = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered) {
        // Let the blocked reader go, so the test can end.
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
    }
    const bool null = read.get();
    fs::remove(fifo);
    EXPECT_TRUE(answered) << "the read waited for a writer";
    EXPECT_TRUE(null);
}

} // namespace
} // namespace orbo::test
