/*
 * Checks the reader that hands over lines from a file or named pipe through a callback. Lines
 * gathers what the callback delivers and lets the test wait for a number of lines; the fixture
 * supplies a folder and a fresh pipe. In each test Lines is declared before the feed, so the feed
 * is gone before the object its callback writes to.
 */
#include "platform/linux/LineFeed.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace orbo::linux_os {
namespace {

using namespace std::chrono_literals;

class Lines {
public:
    // The handler keeps a pointer to this object, which must therefore outlive the feed that calls
    // it.
    LineFeed::LineHandler handler() {
        return [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
            changed_.notify_all();
        };
    }
    // Returns a copy of all lines so far, which may be more than n, or fewer once ten seconds have
    // passed; callers check the size before indexing.
    std::vector<std::string> waitFor(std::size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait_until(lock, std::chrono::steady_clock::now() + 10s,
                            [&] { return lines_.size() >= n; });
        return lines_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

class LineFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("orbo-feed-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A reader of the named pipe `pipePath()`, made fresh for the test.
    std::unique_ptr<LineFeed> feedFromPipe(Lines& lines) {
        if (::mkfifo(pipePath().c_str(), 0600) != 0)
            return nullptr;
        std::string error;
        auto feed = LineFeed::open(pipePath(), lines.handler(), error);
        EXPECT_NE(feed, nullptr) << error;
        return feed;
    }
    std::string pipePath() const { return (dir_ / "pipe").string(); }

    std::filesystem::path dir_;
};

TEST_F(LineFeedTest, ReadsAFileToItsEndIncludingALastLineWithoutNewline) {
    const auto path = (dir_ / "input").string();
    // Two newlines in a row make an empty line, which is delivered too. The last word has no
    // newline and is handed over when the file ends.
    std::ofstream(path) << "press 4\nrelease 4\n\nunplug";
    Lines lines;
    std::string error;
    auto feed = LineFeed::open(path, lines.handler(), error);
    ASSERT_NE(feed, nullptr) << error;
    EXPECT_EQ(lines.waitFor(4), (std::vector<std::string>{"press 4", "release 4", "", "unplug"}));
}

// One writer after another: the reader opens the pipe again when a writer leaves.
TEST_F(LineFeedTest, FollowsAPipeAcrossWriters) {
    Lines lines;
    auto feed = feedFromPipe(lines);
    ASSERT_NE(feed, nullptr);
    // The temporary stream opens the pipe, writes and closes it within this statement, so the next
    // one is a new writer. Opening waits until the feed has the pipe open for reading.
    std::ofstream(pipePath()) << "press 4\n";
    ASSERT_EQ(lines.waitFor(1).size(), 1u);
    std::ofstream(pipePath()) << "release 4\n" << std::string(5000, 'x') << "\n";
    const auto got = lines.waitFor(3);
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[1], "release 4");
    // A line longer than the reader keeps is handed over in pieces, never held without limit.
    EXPECT_LT(got[2].size(), 5000u);
}

TEST_F(LineFeedTest, EndsAtOnceWhileAPipeHasNoWriter) {
    Lines lines;
    auto feed = feedFromPipe(lines);
    ASSERT_NE(feed, nullptr);
    feed.reset(); // must not wait for a writer that never comes
    SUCCEED();
}

TEST_F(LineFeedTest, RefusesWhatItCannotRead) {
    Lines lines;
    // Linux lets a folder be opened for reading and fails only at the read, so a successful open
    // alone is not enough to accept a path.
    for (const auto& path : {dir_ / "missing", dir_}) {
        std::string error;
        EXPECT_EQ(LineFeed::open(path.string(), lines.handler(), error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

} // namespace
} // namespace orbo::linux_os
