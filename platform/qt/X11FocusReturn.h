#pragma once
// Taking back the activation a dialog of ours kept from the window it stood over.
//
// A window manager gives the input focus back to that window as the dialog goes, and the focus-in
// can reach the toolkit while the dialog still blocks the window; it is then dropped, and no other
// comes, as the window already has the focus. The window would go on getting the keys without
// being the active one: it would tell a screen reader nothing of its focus.

class QWidget;

namespace orbo::qt {

// Once the dialog that has just ended is gone: makes `owner`'s window the active one if the X
// server gives it the input focus and no window of ours is active. Nothing happens off X11.
void takeBackActivation(QWidget* owner);

} // namespace orbo::qt
