#include "platform/linux/IniFileStore.h"
#include "base/Utf16.h"
#include "config/IniText.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace orbo {
namespace {

namespace fs = std::filesystem;

class IniFileStoreTest : public ::testing::Test {
protected:
    void put(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
    std::string contents() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test::TempFolder folder{"orbo-ini"};
    const fs::path dir = folder.path();
    const std::string path = (dir / "config.ini").string();
    IniFileStore store;
};

TEST_F(IniFileStoreTest, ReadCutsToBufferSize) {
    // The size counts UTF-16 units and includes a terminator, so 5 leaves room for four
    // characters. NAME holds one character of one unit, one of two units, then x. Size 3 leaves
    // two units: the first character fits, the second would be split and is dropped whole. Size 4
    // leaves three units, enough for both.
    put("[Config1]\nCurConfig=12345\nmacroNum=100\nNAME=\xE6\x97\xA5\xF0\x9F\x98\x80x\n");
    EXPECT_EQ(store.readValue(path, "config1", "CURCONFIG", 5), "1234");
    EXPECT_EQ(store.readValue(path, "Config1", "macroNum", 3), "10");
    EXPECT_EQ(store.readValue(path, "Config1", "macroNum", 1), "");
    EXPECT_EQ(store.readValue(path, "Config1", "macroNum", 0), "");
    EXPECT_EQ(store.readValue(path, "Config1", "NAME", 3), "\xE6\x97\xA5");
    EXPECT_EQ(store.readValue(path, "Config1", "NAME", 4), "\xE6\x97\xA5\xF0\x9F\x98\x80");
}

TEST_F(IniFileStoreTest, MissingFileSectionOrKeyReadsEmpty) {
    EXPECT_EQ(store.readValue(path, "S", "K", 10), "");
    EXPECT_FALSE(store.fileExists(path));
    put("[S]\nK=1\n");
    EXPECT_TRUE(store.fileExists(path));
    // A folder exists at this path but does not count as a file, and reading from it gives the
    // empty string like a missing file.
    EXPECT_FALSE(store.fileExists(dir.string()));
    EXPECT_EQ(store.readValue(path, "T", "K", 10), "");
    EXPECT_EQ(store.readValue(path, "S", "L", 10), "");
    EXPECT_EQ(store.readValue(dir.string(), "S", "K", 10), "");
}

TEST_F(IniFileStoreTest, WriteCreatesFileButNoFolder) {
    store.writeValue(path, "Config1", "DPI", "3");
    EXPECT_EQ(contents(), "[Config1]\nDPI=3\n");
    const std::string nowhere = (dir / "missing" / "config.ini").string();
    store.writeValue(nowhere, "S", "K", "v");
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_EQ(store.readValue(nowhere, "S", "K", 10), "");
    // Nothing but the file itself is left behind in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(IniFileStoreTest, WriteKeepsEncodingAndLineEndings) {
    const std::string utf16 = "\xFF\xFE" + utf8ToUtf16Le("; \xE6\x97\xA5\r\n[S]\r\nA=1\r\n");
    put(utf16);
    // One call changes a key in place and adds a section. The added lines must take the file's own
    // encoding and its CRLF endings, and the byte order mark must stay the only one.
    store.writeValues(path, std::vector<IniWrite>{{"S", "A", "2"}, {"T", "B", "3"}});
    EXPECT_EQ(contents(),
              "\xFF\xFE" + utf8ToUtf16Le("; \xE6\x97\xA5\r\n[S]\r\nA=2\r\n[T]\r\nB=3\r\n"));
    EXPECT_EQ(store.readValue(path, "T", "B", 10), "3");
}

TEST_F(IniFileStoreTest, HugeLineWithoutFinalNewlineIsKept) {
    // As long as a settings file may be.
    const std::string huge = "[S]\nBIG=" + std::string(4'000'000, '7');
    put(huge);
    EXPECT_EQ(store.readValue(path, "S", "BIG", 5), "7777");
    store.writeValue(path, "T", "K", "v");
    // The last line had no newline, so one is put before the new section; otherwise the header
    // would become part of the value of BIG.
    EXPECT_EQ(contents(), huge + "\n[T]\nK=v\n");
}

TEST_F(IniFileStoreTest, NoticesChangesByAnotherProgram) {
    put("[S]\nK=1\n");
    EXPECT_EQ(store.readValue(path, "S", "K", 10), "1");
    // Another program replaces the file with one of a different size.
    put("[S]\nK=22\n");
    EXPECT_EQ(store.readValue(path, "S", "K", 10), "22");
    // Same size: the modification time tells.
    put("[S]\nK=33\n");
    // Two writes in quick succession may get the same time stamp, so it is moved two seconds on to
    // make the change visible for certain.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
    EXPECT_EQ(store.readValue(path, "S", "K", 10), "33");
    fs::remove(path);
    EXPECT_EQ(store.readValue(path, "S", "K", 10), "");
}

// Waits until the file system's clock, which moves in ticks of a few milliseconds, has moved past
// the change time of `path`, so that a change made next gives it a new one.
void waitForTheNextClockTick(const fs::path& path) {
    struct stat file {};
    ASSERT_EQ(::stat(path.c_str(), &file), 0);
    const fs::path probe = path.string() + ".tick";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        std::ofstream(probe) << "x";
        struct stat now {};
        ASSERT_EQ(::stat(probe.c_str(), &now), 0);
        if (now.st_ctim.tv_sec != file.st_ctim.tv_sec ||
            now.st_ctim.tv_nsec != file.st_ctim.tv_nsec)
            break;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::this_thread::yield();
    }
    fs::remove(probe);
}

// Edits that keep the size and put the modification time back, as some tools and restores do:
// in place, or by renaming a new file over the old one. Each is read, not the copy kept.
TEST_F(IniFileStoreTest, NoticesChangesThatKeepSizeAndModificationTime) {
    struct Case {
        const char* what;
        void (*edit)(const std::string& path, const std::string& text);
    };
    const Case cases[] = {
        {"in place",
         [](const std::string& file, const std::string& text) {
             std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << text;
         }},
        {"renamed over it",
         [](const std::string& file, const std::string& text) {
             std::ofstream(file + ".new", std::ios::binary) << text;
             fs::rename(file + ".new", file);
         }},
    };
    for (const Case& c : cases) {
        put("[Config3]\nLED_CYC_TIME=2\n");
        EXPECT_EQ(store.readValue(path, "Config3", "LED_CYC_TIME", 5), "2");
        const auto mtime = fs::last_write_time(path);
        waitForTheNextClockTick(path);
        c.edit(path, "[Config3]\nLED_CYC_TIME=7\n");
        fs::last_write_time(path, mtime);
        ASSERT_EQ(fs::file_size(path), 25u);
        EXPECT_EQ(store.readValue(path, "Config3", "LED_CYC_TIME", 5), "7") << c.what;
    }
}

// Bytes this process has read so far, from the kernel's count.
std::uint64_t bytesRead() {
    // The rchar line counts what read calls have returned to this process, including the reading
    // of this very file. Without that line the result is 0.
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value)
        if (name == "rchar:")
            return value;
    return 0;
}

// A file far bigger than any settings file is refused without being read, and not looked at again
// until it changes; the refusal is not remembered for the file it becomes.
TEST_F(IniFileStoreTest, OversizedFileIsRefusedUntilItChanges) {
    put("[Init]\nCurConfig=3\n");
    fs::resize_file(path, 65u << 20); // sparse: takes no room
    const std::uint64_t before = bytesRead();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(store.readValue(path, "Init", "CurConfig", 5), "");
    EXPECT_FALSE(store.fileReadable(path));
    EXPECT_EQ(store.lastFailure(), FileFailure::TooLarge);
    EXPECT_LT(bytesRead() - before, 1u << 20);
    EXPECT_FALSE(store.writeValue(path, "Init", "CurConfig", "4"));
    EXPECT_EQ(store.lastFailure(), FileFailure::TooLarge);
    EXPECT_EQ(fs::file_size(path), 65u << 20);

    fs::resize_file(path, 20);
    EXPECT_EQ(store.readValue(path, "Init", "CurConfig", 5), "3");
}

TEST_F(IniFileStoreTest, StoresShareWhatTheyWrite) {
    IniFileStore other;
    store.writeValue(path, "S", "A", "1");
    // The first store has content of its own for this path by the time the second one writes, so
    // the last read fails if it answers from that.
    EXPECT_EQ(other.readValue(path, "S", "A", 10), "1");
    other.writeValue(path, "S", "A", "2");
    EXPECT_EQ(store.readValue(path, "S", "A", 10), "2");
}

TEST_F(IniFileStoreTest, TwoThreadsWritingDifferentKeysLoseNothing) {
    constexpr int rounds = 1000;
    put("; shared\n[Config1]\nX=0\n");
    IniFileStore other;
    // Each write reads the file, changes one key and replaces the whole. Unless both steps are
    // covered against the other store, one thread would put back an old value of the other's key.
    // The last round of each key is what must remain.
    const auto writer = [&](ProfileFiles& files, const char* key) {
        for (int i = 1; i <= rounds; ++i)
            files.writeValue(path, "Config1", key, std::to_string(i));
    };
    std::thread a(writer, std::ref(static_cast<ProfileFiles&>(store)), "DPI_LEVEL");
    std::thread b(writer, std::ref(static_cast<ProfileFiles&>(other)), "LED_MODE");
    a.join();
    b.join();
    const IniDocument doc = parseIni(contents());
    EXPECT_EQ(findIniValue(doc, "Config1", "DPI_LEVEL"), std::to_string(rounds));
    EXPECT_EQ(findIniValue(doc, "Config1", "LED_MODE"), std::to_string(rounds));
    EXPECT_EQ(findIniValue(doc, "Config1", "X"), "0");
    // Comment, section, X and the two new keys: each key was added once and then changed in place,
    // not appended 1000 times.
    EXPECT_EQ(doc.lines.size(), 5u);
}

} // namespace
} // namespace orbo
