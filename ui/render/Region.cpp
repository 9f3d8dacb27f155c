/*
 * Keeps a pixel set as sorted bands of rows that share the same spans, and changes it by flipping
 * rectangles or appending rows. A flip cuts the bands at the rectangle's edges, fills uncovered
 * rows with empty bands, recomputes the spans inside, then drops empty bands and joins equal
 * neighbours. That last step gives equal shapes the same bands, which the defaulted comparison
 * relies on.
 */
#include "ui/render/Region.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace orbo {
namespace {

// Rectangles come from skin files; edges past the coordinate range are cut to it.
int farEdge(int start, int extent) {
    return static_cast<int>(std::min<int64_t>(int64_t{start} + extent, INT_MAX));
}

} // namespace

Region Region::fromRect(Rect rect) {
    Region region;
    region.toggle(rect);
    return region;
}

void Region::splitAt(int y) {
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        Band& band = bands_[i];
        if (band.top < y && y < band.bottom) {
            // The copy must take the old bottom before the upper half is shortened. Bands are
            // disjoint, so at most one holds y inside it, and the loop has to stop here because
            // the insertion can invalidate the reference.
            Band lower{y, band.bottom, band.spans};
            band.bottom = y;
            bands_.insert(bands_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(lower));
            return;
        }
    }
}

void Region::toggle(Rect rect) {
    if (rect.empty())
        return;
    const int top = rect.y;
    const int bottom = farEdge(rect.y, rect.height);
    const int left = rect.x;
    const int right = farEdge(rect.x, rect.width);
    if (top >= bottom || left >= right)
        return;
    // After both cuts each band lies wholly inside or wholly outside the rectangle's rows, so the
    // spans of a band can be recomputed as a unit.
    splitAt(top);
    splitAt(bottom);

    // Fill the rows of the rectangle that no band covers yet with empty bands.
    std::vector<Band> merged;
    int cursor = top;
    for (Band& band : bands_) {
        if (band.top >= bottom || band.bottom <= top) {
            merged.push_back(std::move(band));
            continue;
        }
        if (band.top > cursor)
            merged.push_back({cursor, band.top, {}});
        // Rows of the rectangle above the cursor are now covered, by an old band or by an empty
        // filler.
        cursor = band.bottom;
        merged.push_back(std::move(band));
    }
    if (cursor < bottom)
        merged.push_back({cursor, bottom, {}});
    // The filler for the last uncovered rows is added after bands that lie below the rectangle, so
    // the order has to be restored.
    std::sort(merged.begin(), merged.end(),
              [](const Band& a, const Band& b) { return a.top < b.top; });

    // A pixel is in the difference when an odd number of span edges lie to its left.
    for (Band& band : merged) {
        if (band.top < top || band.bottom > bottom)
            continue;
        std::vector<int> edges;
        for (const Span& s : band.spans) {
            edges.push_back(s.left);
            edges.push_back(s.right);
        }
        edges.push_back(left);
        edges.push_back(right);
        std::sort(edges.begin(), edges.end());
        std::vector<int> odd;
        for (std::size_t i = 0; i < edges.size();) {
            std::size_t j = i;
            while (j < edges.size() && edges[j] == edges[i])
                ++j;
            // An edge found an even number of times cancels out. Span {10, 50} flipped with 20 to
            // 30 leaves edges 10, 20, 30, 50, so {10, 20} and {30, 50}; flipped with 10 to 30, the
            // two 10s cancel and {30, 50} remains. The edge total is even, so the odd ones always
            // pair up.
            if ((j - i) % 2 == 1)
                odd.push_back(edges[i]);
            i = j;
        }
        band.spans.clear();
        for (std::size_t i = 0; i + 1 < odd.size(); i += 2)
            band.spans.push_back({odd[i], odd[i + 1]});
    }
    bands_ = std::move(merged);
    normalise();
}

void Region::appendRow(int y, std::vector<Span> spans) {
    if (spans.empty())
        return;
    // A row joins the last band only when it follows directly and has equal spans, so the bands
    // stay merged without a call to normalise.
    if (!bands_.empty() && bands_.back().bottom == y && bands_.back().spans == spans)
        bands_.back().bottom = y + 1;
    else
        bands_.push_back({y, y + 1, std::move(spans)});
}

void Region::normalise() {
    std::vector<Band> out;
    for (Band& band : bands_) {
        if (band.spans.empty())
            continue;
        if (!out.empty() && out.back().bottom == band.top && out.back().spans == band.spans)
            out.back().bottom = band.bottom;
        else
            out.push_back(std::move(band));
    }
    bands_ = std::move(out);
}

bool Region::contains(Point point) const {
    for (const Band& band : bands_) {
        if (point.y < band.top || point.y >= band.bottom)
            continue;
        for (const Span& s : band.spans) {
            if (point.x >= s.left && point.x < s.right)
                return true;
        }
        // No other band can hold this row, so a miss here is final.
        return false;
    }
    return false;
}

std::vector<Rect> Region::rects() const {
    std::vector<Rect> out;
    for (const Band& band : bands_) {
        for (const Span& s : band.spans)
            out.push_back({s.left, band.top, s.right - s.left, band.bottom - band.top});
    }
    return out;
}

} // namespace orbo
