#pragma once
// A set of pixels kept as horizontal bands of disjoint spans: the shape of a skinned window and
// the part of it that is repainted. Backends apply it as a list of rectangles.

#include "platform/Geometry.h"

#include <vector>

namespace orbo {

class Region {
public:
    Region() = default;
    static Region fromRect(Rect rect);

    // Symmetric difference with the rectangle: pixels inside it switch between in and out.
    void toggle(Rect rect);
    struct Span {
        int left;  // first pixel column
        int right; // one past the last
        friend bool operator==(const Span&, const Span&) = default;
    };
    // Adds row y with its sorted, disjoint spans; y must lie below every row added so far. The
    // fast path for building a region from a mask, one row at a time.
    void appendRow(int y, std::vector<Span> spans);

    bool contains(Point point) const;
    bool empty() const { return bands_.empty(); }
    // One rectangle per span of each band, top to bottom, left to right; disjoint.
    std::vector<Rect> rects() const;

    friend bool operator==(const Region&, const Region&) = default;

private:
    struct Band {
        int top;
        int bottom;
        std::vector<Span> spans;
        friend bool operator==(const Band&, const Band&) = default;
    };

    void splitAt(int y);
    void normalise();

    std::vector<Band> bands_; // sorted, disjoint, no empty band, touching equal bands merged
};

} // namespace orbo
