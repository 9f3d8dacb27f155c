// Skin images read by the Qt backend: a FIFO in an image's place is no image, and reading it
// must not wait for a writer that never comes; threads that ask for one picture at once all get
// it.

#include "platform/qt/QtImageCache.h"

#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <random>
#include <vector>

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

// The start-up asks for the main page's pictures while the prefetch decodes them: the late asker
// waits for that decode and gets the same picture, and nobody is left waiting.
TEST(QtImageCache, ThreadsAskingForOnePictureAtOnceAllGetIt) {
    std::random_device random;
    const fs::path file =
        fs::temp_directory_path() / ("orbo-page-" + std::to_string(random()) + ".jpg");
    QImage page(800, 600, QImage::Format_RGB32);
    page.fill(Qt::darkCyan);
    ASSERT_TRUE(page.save(QString::fromStdString(file.string()), "JPG"));
    qt::QtImageCache cache;
    std::vector<std::future<QImage>> asks;
    for (int i = 0; i < 4; ++i)
        asks.push_back(std::async(std::launch::async, [&] { return cache.get(file.string()); }));
    std::vector<QImage> got;
    for (auto& ask : asks) {
        ASSERT_EQ(ask.wait_for(std::chrono::seconds(10)), std::future_status::ready)
            << "an asker was left waiting";
        got.push_back(ask.get());
    }
    fs::remove(file);
    for (const QImage& image : got) {
        EXPECT_EQ(image.size(), QSize(800, 600));
        EXPECT_EQ(image.cacheKey(), got.front().cacheKey()) << "another copy of the picture";
    }
}

} // namespace
} // namespace orbo::test
