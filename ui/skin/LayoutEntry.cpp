/*
 * Finds the layout entry under a point by testing rectangles in index order, with sums in 64 bits.
 */
#include "ui/skin/LayoutEntry.h"

#include <algorithm>
#include <cstdint>

namespace orbo {

bool entryContains(const LayoutEntry& entry, Point point) {
    const int64_t right = int64_t{entry.x} + entry.width;
    const int64_t bottom = int64_t{entry.y} + entry.height;
    return point.x >= entry.x && point.x < right && point.y >= entry.y && point.y < bottom;
}

int hitTest(Point point, std::span<const LayoutEntry> layout, int last) {
    // The end is capped at the table's size, so a large `last` cannot read past it; a negative one
    // tests nothing.
    const int end = std::min<int64_t>(int64_t{last} + 1, static_cast<int64_t>(layout.size()));
    for (int i = 0; i < end; ++i) {
        if (entryContains(layout[i], point))
            return i;
    }
    return NO_HIT;
}

} // namespace orbo
