/*
 * Checks a read-only store for layout files against the INI store, whose answers serve as the
 * reference. A load begins with fileExists, which takes in the file's present state; the readValue
 * calls after it answer from that state, even if the file changes meanwhile. The tests also cover
 * what is refused: a FIFO is not read, and writes return false and leave the file alone.
 */
#include "platform/linux/LayoutFileStore.h"
#include "platform/linux/IniFileStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace orbo {
namespace {

namespace fs = std::filesystem;

class LayoutFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep test processes running at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("orbo-layout-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "skin_main_en.ini").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next read.
    void put(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }

    fs::path dir;
    std::string path;
    LayoutFileStore store;
};

// The loaders rely on the lookups of the program's INI store: the same file gives the same
// answers, in either encoding.
TEST_F(LayoutFileStoreTest, FindsKeysAsTheProgramsIniStoreDoes) {
    // Covers spaces around the equals sign, a repeated key, a section that returns in other case,
    // non-ASCII text and a last line with neither equals sign nor newline.
    const std::string text = "; layout\r\n"
                             "[ButtonPos]\r\n"
                             "0 = save,480,552,80,30,SAVE, \r\n"
                             "0=second,1,1,1,1,,\r\n"
                             "1=logo,34,12,196,38,記録,\r\n"
                             "[FUN_STRING]\r\n"
                             "3=Double Click\r\n"
                             "[BUTTONPOS]\r\n"
                             "2=later section,0,0,0,0,,\r\n"
                             "9";
    // The number is a buffer size that counts a terminator: 7 leaves six characters of "Double
    // Click", giving "Double", and 0 leaves room for nothing.
    const std::vector<std::tuple<std::string, std::string, std::size_t>> lookups{
        {"BUTTONPOS", "0", 260}, {"buttonpos", "0", 260},  {"BUTTONPOS", "1", 260},
        {"BUTTONPOS", "1", 18},  {"BUTTONPOS", "1", 0},    {"BUTTONPOS", "2", 260},
        {"FUN_STRING", "3", 7},  {"FUN_STRING", "4", 260}, {"NONE", "0", 260},
        {"BUTTONPOS", "9", 260}};
    std::u16string wide = u"\uFEFF";
    for (const char c : std::string("[BUTTONPOS]\r\n0=wide,1,2,3,4,X,\r\n"))
        wide += static_cast<char16_t>(c);
    std::string utf16;
    // Low byte first, so the leading U+FEFF becomes FF FE, the mark of little-endian UTF-16.
    for (const char16_t unit : wide)
        utf16 += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};

    for (const std::string& bytes : {text, utf16}) {
        put(bytes);
        IniFileStore reference;
        ASSERT_TRUE(store.fileExists(path));
        for (const auto& [section, key, n] : lookups)
            EXPECT_EQ(store.readValue(path, section, key, n),
                      reference.readValue(path, section, key, n))
                << section << " " << key << " " << n;
    }
    // Two stores that both found nothing would also agree, so one answer is pinned to its literal
    // text. The file still holds the UTF-16 bytes of the last pass.
    EXPECT_EQ(store.readValue(path, "BUTTONPOS", "0", 260), "wide,1,2,3,4,X,");
}

// One load reads a file once; the next load, which asks for the file first, reads it again.
TEST_F(LayoutFileStoreTest, ReadsAFileOncePerLoad) {
    put("[BUTTONPOS]\n0=first,1,2,3,4,A,\n");
    ASSERT_TRUE(store.fileExists(path));
    EXPECT_EQ(store.readValue(path, "BUTTONPOS", "0", 260), "first,1,2,3,4,A,");
    put("[BUTTONPOS]\n0=second,1,2,3,4,B,\n");
    // No fileExists call since the file changed, so the first text still answers.
    EXPECT_EQ(store.readValue(path, "BUTTONPOS", "0", 260), "first,1,2,3,4,A,");
    ASSERT_TRUE(store.fileExists(path));
    EXPECT_EQ(store.readValue(path, "BUTTONPOS", "0", 260), "second,1,2,3,4,B,");
    fs::remove(path);
    // A failed check also drops the text held from before, so the next read is empty.
    EXPECT_FALSE(store.fileExists(path));
    EXPECT_EQ(store.readValue(path, "BUTTONPOS", "0", 260), "");
}

TEST_F(LayoutFileStoreTest, OnlyRegularFilesAreReadAndNothingIsWritten) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(store.fileExists(path));
    EXPECT_FALSE(store.fileReadable(path));
    EXPECT_EQ(store.readValue(path, "BUTTONPOS", "0", 260), ""); // does not wait for a writer
    // The FIFO has to go first: opening it for writing would block with no reader.
    fs::remove(path);

    put("[BUTTONPOS]\n0=kept\n");
    ASSERT_TRUE(store.fileExists(path));
    EXPECT_FALSE(store.writeValue(path, "BUTTONPOS", "0", "changed"));
    EXPECT_FALSE(store.writeValues(path, {}));
    EXPECT_TRUE(store.fileReadable(path));
    // Read directly from disk, since the store could answer from the text it holds.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[BUTTONPOS]\n0=kept\n");
}

} // namespace
} // namespace orbo
