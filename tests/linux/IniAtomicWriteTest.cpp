#include "config/IniFileStore.h"
#include "config/IniText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orbo {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 40;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<IniWrite> allKeysSetTo(const std::string& value) {
    std::vector<IniWrite> writes;
    for (int k = 0; k < kKeys; ++k)
        writes.push_back({"Config1", "KEY_" + std::to_string(k), value});
    return writes;
}

// The file as it must be when every key holds value: the starting file with one edit per key.
std::string fileWithAllKeys(const std::string& start, const std::string& value) {
    IniDocument doc = parseIni(start);
    for (const IniWrite& w : allKeysSetTo(value))
        setIniValue(doc, w.section, w.key, w.value);
    return serializeIni(doc);
}

// A writer process killed at any moment leaves the file as one of its complete versions.
TEST(IniAtomicWrite, KilledWriterLeavesOldOrNewFile) {
    const fs::path dir = fs::temp_directory_path() / "orbo-ini-killed-writer";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "config.ini").string();

    std::string start = "; kept\r\n";
    for (int s = 0; s < 200; ++s)
        start += "[Filler" + std::to_string(s) + "]\r\nDATA=" + std::string(500, 'x') + "\r\n";
    std::ofstream(path, std::ios::binary) << start;

    std::mt19937 random(12345);
    int value = 0;
    int roundsThatWrote = 0;
    for (int round = 0; round < 30; ++round) {
        const std::string before = readAll(path);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            IniFileStore store;
            for (int v = value + 1;; ++v)
                store.writeValues(path, allKeysSetTo(std::to_string(v)));
        }
        // The kill lands at a random moment of the writer's loop.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::string now = readAll(path);
        if (now == before)
            continue;
        ++roundsThatWrote;
        const auto seen = findIniValue(parseIni(now), "Config1", "KEY_0");
        ASSERT_TRUE(seen) << "round " << round;
        ASSERT_EQ(now, fileWithAllKeys(start, std::string(*seen))) << "round " << round;
        value = std::stoi(std::string(*seen));
    }
    EXPECT_GT(roundsThatWrote, 0);
    fs::remove_all(dir);
}

} // namespace
} // namespace orbo
