#pragma once
// Records for the macro tests, built from their header and their events.

#include "macros/MacroRecord.h"

#include <vector>

namespace orbo::test {

inline MacroRecord recordWith(std::uint8_t mode, std::uint16_t repeatCount,
                              const std::vector<MacroEvent>& events) {
    MacroRecord r;
    r.mode = mode;
    r.repeatCount.set(repeatCount);
    for (const MacroEvent& e : events) {
        r.events[r.eventCount] = {e.code, e.action};
        r.delays[r.eventCount].set(e.delayAfter);
        ++r.eventCount;
    }
    return r;
}

} // namespace orbo::test
