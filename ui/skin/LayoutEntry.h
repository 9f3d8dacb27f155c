#pragma once
// One rectangle of a skin page with the text drawn in it, and the rule that finds the entry under
// the pointer.

#include "platform/Geometry.h"

#include <span>
#include <string>

namespace orbo {

struct LayoutEntry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;

    Rect rect() const { return {x, y, width, height}; }
    friend bool operator==(const LayoutEntry&, const LayoutEntry&) = default;
};

// Nothing under the pointer. The pages compare hot ids with it, so it must stay outside every
// table's index range.
inline constexpr int NO_HIT = 255;

// Whether the half-open rectangle of the entry holds the point. Coordinates come from skin files,
// so the right and bottom edges are computed wide enough not to overflow.
bool entryContains(const LayoutEntry& entry, Point point);

// The lowest index from 0 to `last` whose rectangle holds the point, or NO_HIT.
int hitTest(Point point, std::span<const LayoutEntry> layout, int last);

} // namespace orbo
