#include "macros/MacroSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace orbo {
namespace {

// Every byte of the record is v, so a reader that caught a write half-done would see two values.
MacroRecord uniform(std::uint8_t v) {
    MacroRecord r;
    r.name.fill(v);
    r.mode = v;
    r.repeatCount.bytes = {v, v};
    r.eventCount = v;
    r.events.fill({v, v});
    r.delays.fill(Le16{{v, v}});
    return r;
}

// Whole as written by one edit: uniform, or uniform with the empty header a deletion leaves.
bool whole(const MacroRecord& r) {
    MacroRecord expected = uniform(r.name[0]);
    if (r == expected)
        return true;
    setEmptyHeader(expected);
    return r == expected;
}

TEST(MacroSetConcurrency, ReadersNeverSeeAHalfWrittenRecord) {
    MacroSet set;
    set.load(std::vector<MacroRecord>(12, uniform(0)));

    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<long> reads{0};
    std::thread reader([&] {
        // At least a few rounds even if the writer finishes first.
        for (int round = 0; !done.load() || round < 100; ++round) {
            for (std::size_t i = 0; i < MacroSet::capacity; ++i) {
                const MacroRecord r = set.snapshot(i);
                if (!whole(r))
                    ++torn;
                ++reads;
            }
            if (set.userMacroCount() < 0 || set.userMacroCount() > 12)
                ++torn;
        }
    });

    for (int i = 0; i < 3000; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        switch (i % 3) {
        case 0:
            set.edit(i % 12, [v](MacroRecord& r) { r = uniform(v); });
            break;
        case 1:
            set.deleteMacro(i % 5);
            break;
        case 2:
            set.load(std::vector<MacroRecord>(1 + i % 12, uniform(v)));
            break;
        }
    }
    done = true;
    reader.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
}

} // namespace
} // namespace orbo
