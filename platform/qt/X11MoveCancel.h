#pragma once
// Ending a window move that the window manager was asked to run but has not taken over yet.

class QWidget;

namespace orbo::qt {

// Tells the window manager to drop the move of `window` it was asked to start (the EWMH cancel
// of _NET_WM_MOVERESIZE). Nothing happens off X11.
void cancelSystemMove(QWidget& window);

} // namespace orbo::qt
