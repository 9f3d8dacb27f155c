/*
 * Repeatedly kills a process in the middle of its saves and checks that the file it was saving is
 * still whole. In each round a forked child rewrites the same keys in an endless loop with a
 * rising number, and the parent kills it after a short delay. The parent then rebuilds the
 * expected file from the number it finds and compares all bytes. The last number found carries
 * over to the next round, so progress is checked too.
 */
#include "config/IniText.h"
#include "platform/linux/IniFileStore.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orbo {
namespace {

constexpr int kKeys = 40;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// All keys get the same value, so a file mixing two versions would show differing numbers.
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
    const test::TempFolder dir("orbo-ini-killed-writer");
    const std::string path = (dir.path() / "config.ini").string();

    std::string start = "; kept\r\n";
    // The filler brings the file to a little over 100,000 bytes, which gives a kill more room to
    // land inside a write.
    for (int s = 0; s < 200; ++s)
        start += "[Filler" + std::to_string(s) + "]\r\nDATA=" + std::string(500, 'x') + "\r\n";
    std::ofstream(path, std::ios::binary) << start;

    std::mt19937 random(12345);
    int value = 0;
    for (int round = 0; round < 30; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(started[0]);
            IniFileStore store;
            for (int v = value + 1;; ++v) {
                store.writeValues(path, allKeysSetTo(std::to_string(v)));
                // The byte goes out only after the first write has returned, so the parent's later
                // check for a higher number can rely on it.
                if (v == value + 1)
                    (void)!write(started[1], "w", 1);
            }
        }
        close(started[1]);
        // Once the writer is under way, the kill lands at a random moment of its loop.
        pollfd wait{started[0], POLLIN, 0};
        const bool underWay = poll(&wait, 1, 30'000) == 1;
        close(started[0]);
        if (underWay)
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        // Kill and reap come before the assertion, because a failed assertion leaves the test and
        // the child's loop never ends by itself.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(underWay) << "round " << round;

        const std::string now = readAll(path);
        const IniDocument doc = parseIni(now);
        const auto seen = findIniValue(doc, "Config1", "KEY_0");
        ASSERT_TRUE(seen) << "round " << round;
        // KEY_0 names the version: if it reads 17, the file must equal the starting file with all
        // 40 keys set to 17.
        ASSERT_EQ(now, fileWithAllKeys(start, std::string(*seen))) << "round " << round;
        const int reached = std::stoi(std::string(*seen));
        ASSERT_GT(reached, value) << "round " << round;
        value = reached;
    }
}

} // namespace
} // namespace orbo
