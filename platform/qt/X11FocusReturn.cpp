/*
 * Asks the X server itself which window has the input focus and, if it is the owner's window, sets
 * Qt's active window to match.
 */
#include "platform/qt/X11FocusReturn.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

namespace orbo::qt {
namespace {

bool holdsTheInputFocus(const QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return false;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(
        x11->connection(), xcb_get_input_focus(x11->connection()), nullptr);
    // No reply means the request failed, which counts as not having the focus.
    if (reply == nullptr)
        return false;
    const bool held = reply->focus == static_cast<xcb_window_t>(window.winId());
    // xcb allocates replies with malloc, so free releases this one.
    std::free(reply);
    return held;
}

} // namespace

void takeBackActivation(QWidget* owner) {
    if (owner == nullptr)
        return;
    // The window may be destroyed before the timer fires; the QPointer then reads null.
    const QPointer<QWidget> window = owner->window();
    // Queued: the dialog object is gone by then, and a focus-in already on its way has come in.
    QTimer::singleShot(0, window, [window] {
        if (window.isNull() || !window->isVisible() || QApplication::activeWindow() != nullptr)
            return;
        if (holdsTheInputFocus(*window))
            QApplication::setActiveWindow(window);
    });
}

} // namespace orbo::qt
