#pragma once
// What a page's state painter draws with: the canvas holding the page's normal image, the page's
// three images and layout, the entry under the pointer and whether the left button is down.

#include "platform/Canvas.h"
#include "ui/render/ImageSet.h"
#include "ui/skin/LayoutEntry.h"

#include <span>
#include <string>

namespace orbo {

struct PageLayer {
    Canvas& canvas;
    const ImageSet& images;
    std::span<const LayoutEntry> layout;
    int hotId = NO_HIT;
    bool mouseDown = false;

    // Entry `id`'s rectangle; empty for an entry the layout does not have.
    Rect rect(int id) const {
        return id >= 0 && id < static_cast<int>(layout.size()) ? layout[id].rect() : Rect{};
    }
    // Entry `id` from `image`, at the same place on the canvas.
    void copy(const std::string& image, int id) const { copyPatch(canvas, image, rect(id)); }
};

} // namespace orbo
