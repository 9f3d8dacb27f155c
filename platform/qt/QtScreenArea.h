#pragma once
// The part of the desktop a popup may cover: the available area of the screen that holds a point
// (the pointer, usually), or of the primary screen when no screen holds it.

#include "platform/Geometry.h"

#include <QPoint>

namespace orbo::qt {

Rect screenAreaAt(QPoint point);

} // namespace orbo::qt
