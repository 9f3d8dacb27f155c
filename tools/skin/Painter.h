#pragma once
// Paints the images of the default skin from its design: a dark panel look with amber hover and
// blue pressed states, so the three looks of every control are told apart at a glance.

#include "tools/skin/Design.h"

#include <QImage>
#include <optional>

namespace orbo::skin {

enum class State { Normal, Over, Down };

// One state image of a page or of the warning dialog. `previewGlow` lights the colour page's
// preview; without it the preview is dark.
QImage paintSurface(const Surface& surface, State state, std::optional<Rgb> previewGlow);

// A picker of the given size cut into rows of `rowHeight`, every row in one state; rows listed
// in `groupRows` carry the arrow of a second-level picker. A picker whose window shows only its
// first rows (`shownByRows`) draws the frame's bottom line under every row: the window's last
// pixel line then closes the frame whichever row it ends with.
QImage paintPicker(Size size, int rowHeight, State state, const std::vector<int>& groupRows,
                   bool shownByRows);

// Black where the window is, white where it has holes.
QImage paintMask(Size size, const std::vector<Point>& outline);

// The application icon: the emblem of the logo on a dark tile.
QImage paintIcon(int size);

} // namespace orbo::skin
