// Saving one profile section (12 long macro keys and 48 short keys) into a 300 KB configuration
// file: one batched writeValues call against one writeValue call per key.
#include "platform/linux/IniFileStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A macro value: 3192 characters of comma-separated three-digit fields.
std::string macroValue(int seed) {
    std::string value;
    // Each pass adds four characters, so 798 passes fill the 3192 exactly and the resize below
    // changes nothing; it pads only if the length stops being a multiple of four. Seed 1 starts
    // "001,008,015,", and the modulo keeps each field at three digits, which field has room for.
    for (int i = 0; value.size() + 4 <= 3192; ++i) {
        char field[5];
        std::snprintf(field, sizeof field, "%03d,", (seed + i * 7) % 1000);
        value += field;
    }
    value.resize(3192, '0');
    return value;
}

std::vector<orbo::IniWrite> profileWrites(const std::string& section, int seed) {
    std::vector<orbo::IniWrite> writes;
    for (int m = 0; m < 12; ++m)
        writes.push_back({section, "MACRO_" + std::to_string(m), macroValue(seed + m)});
    for (int k = 0; k < 48; ++k)
        writes.push_back({section, "SETTING_" + std::to_string(k), std::to_string(seed + k)});
    return writes;
}

// Eight profile-sized sections, about 300 KB.
std::string configurationFile() {
    std::string text;
    for (int s = 1; s <= 8; ++s) {
        text += "[Config" + std::to_string(s) + "]\r\n";
        // Only key and value are used here, since the section header is already written above.
        for (const orbo::IniWrite& w : profileWrites("", s))
            text += w.key + "=" + w.value + "\r\n";
        text += "\r\n";
    }
    return text;
}

// Takes a copy because sorting reorders it. With nine rounds it returns index 4, with four times
// on either side; the vector must not be empty.
double medianMs(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / "orbo-ini-batch-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "config.ini").string();
    const std::string file = configurationFile();
    // The temporary stream is closed at the end of this statement, so the whole file is on hand
    // before the store opens it.
    std::ofstream(path, std::ios::binary) << file;

    orbo::IniFileStore store;
    constexpr int rounds = 9;
    std::vector<double> batched;
    std::vector<double> oneByOne;
    for (int r = 0; r < rounds; ++r) {
        // Even offsets go to the batch and odd ones to the single writes: 100 and 101 in round 0,
        // 116 and 117 in round 8. Each write thus changes the value its key holds. The values are
        // built before the clock starts.
        const auto writes = profileWrites("Config3", 100 + 2 * r);
        auto start = Clock::now();
        store.writeValues(path, writes);
        batched.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());

        const auto again = profileWrites("Config3", 101 + 2 * r);
        start = Clock::now();
        for (const orbo::IniWrite& w : again)
            store.writeValue(path, w.section, w.key, w.value);
        oneByOne.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double b = medianMs(batched);
    const double o = medianMs(oneByOne);
    std::printf("file %zu bytes, 60 keys, median of %d rounds\n", file.size(), rounds);
    std::printf("writeValues, one call:      %8.3f ms\n", b);
    std::printf("writeValue, one call a key: %8.3f ms\n", o);
    // Above 1 the batch is faster: 2 ms against 40 ms prints 20.0x.
    std::printf("ratio: %.1fx\n", o / b);
    fs::remove_all(dir);
    return 0;
}
