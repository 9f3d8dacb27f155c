#include "ui/render/ScreenFit.h"

#include <algorithm>

namespace orbo {
namespace {

// One axis of keepOnScreen: the far edge is pulled in first so that the near edge wins.
int clampAxis(int start, int length, int screenStart, int screenLength) {
    start = std::min(start, screenStart + screenLength - length);
    return std::max(start, screenStart);
}

// One axis of openPopupAt: forwards from the anchor, else backwards from it, else clamped.
int openAxis(int anchor, int length, int screenStart, int screenLength) {
    if (anchor + length > screenStart + screenLength)
        anchor -= length;
    return clampAxis(anchor, length, screenStart, screenLength);
}

} // namespace

Point openPopupAt(Size popup, Point anchor, Rect screen) {
    return {openAxis(anchor.x, popup.width, screen.x, screen.width),
            openAxis(anchor.y, popup.height, screen.y, screen.height)};
}

Point keepOnScreen(Size window, Point wanted, Rect screen) {
    return {clampAxis(wanted.x, window.width, screen.x, screen.width),
            clampAxis(wanted.y, window.height, screen.y, screen.height)};
}

} // namespace orbo
