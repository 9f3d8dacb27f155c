/*
 * Turns the main window's raw xcb key events into virtual keys for the key filter, and grabs the
 * keyboard on request. The constructor sets up two filters: a Qt event filter on the window, which
 * reports hiding and minimising, and an application-wide native filter, which sees key events
 * before Qt does. Without an X11 connection the native filter is not installed, so capture()
 * refuses and no key reaches the key filter.
 */
#include "platform/qt/X11KeyboardCapture.h"

#include "macros/KeySymbols.h"
#include "macros/MacroRecorder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace orbo::qt {
namespace {

constexpr std::uint8_t VK_LMENU = 164, VK_RMENU = 165;

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// A session of its own compositor shares no keyboard grab with X clients.
bool waylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return display != nullptr && *display != '\0';
}

} // namespace

X11KeyboardCapture::X11KeyboardCapture(QWidget& window) : window_(window) {
    window_.installEventFilter(this);
    connection_ = x11Connection();
    if (connection_ == nullptr)
        return;
    symbols_ = xcb_key_symbols_alloc(connection_);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11KeyboardCapture::~X11KeyboardCapture() {
    if (connection_ == nullptr)
        return;
    release();
    // The native filter reads symbols_, so it has to be gone before the table is freed.
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_key_symbols_free(symbols_);
}

bool X11KeyboardCapture::capture() {
    if (grabbed_)
        return true;
    // The X server refuses a grab for a window that is not viewable.
    if (connection_ == nullptr || waylandSession() || !window_.isVisible())
        return false;
    // The 0 is owner_events: keys are reported to the main window even when another window of this
    // program has the focus, which lets them pass the window check in nativeEventFilter.
    const auto cookie =
        xcb_grab_keyboard(connection_, 0, static_cast<xcb_window_t>(window_.winId()),
                          XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(connection_, cookie, nullptr);
    grabbed_ = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return grabbed_;
}

void X11KeyboardCapture::release() {
    if (!grabbed_)
        return;
    grabbed_ = false;
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    // xcb buffers requests; unflushed, the ungrab could wait here while the keyboard stays held.
    xcb_flush(connection_);
}

bool X11KeyboardCapture::eventFilter(QObject* watched, QEvent* event) {
    // WindowStateChange also comes on restoring and maximising, hence the isMinimized test.
    const bool away = event->type() == QEvent::Hide ||
                      (event->type() == QEvent::WindowStateChange && window_.isMinimized());
    if (watched == &window_ && away && away_)
        away_();
    return false;
}

// Ignores Shift, so a letter key gives the same symbol with or without it.
std::uint32_t X11KeyboardCapture::keySymbol(std::uint8_t keycode, std::uint16_t state) const {
    // Num Lock turns the keypad's second level on, as it does for typing.
    const xcb_keysym_t shifted = xcb_key_symbols_get_keysym(symbols_, keycode, 1);
    if ((state & XCB_MOD_MASK_2) != 0 && xcb_is_keypad_key(shifted))
        return shifted;
    return xcb_key_symbols_get_keysym(symbols_, keycode, 0);
}

bool X11KeyboardCapture::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client: 0x82 becomes 2, a key press.
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_MAPPING_NOTIFY) {
        xcb_refresh_keyboard_mapping(symbols_,
                                     reinterpret_cast<xcb_mapping_notify_event_t*>(event));
        return false;
    }
    if ((type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) || !filter_)
        return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    // Keys of the program's popups and dialogs are theirs.
    if (key->event != static_cast<xcb_window_t>(window_.winId()))
        return false;
    // Punctuation goes by keycode first; the symbol is the fallback.
    auto virtualKey = punctuationKeyAt(key->detail);
    if (!virtualKey)
        virtualKey = virtualKeyFromKeySymbol(keySymbol(key->detail, key->state));
    if (!virtualKey)
        return false;
    // The Alt keys, and keys held with Alt, are system keys.
    const bool system =
        (key->state & XCB_MOD_MASK_1) != 0 || *virtualKey == VK_LMENU || *virtualKey == VK_RMENU;
    // The state holds the modifiers from just before the event, so pressing Alt itself arrives
    // without the Alt bit and is recognised by its key.
    const std::uint32_t kind =
        type == XCB_KEY_PRESS ? (system ? SYS_KEY_DOWN : KEY_DOWN) : (system ? SYS_KEY_UP : KEY_UP);
    return filter_(kind, *virtualKey);
}

} // namespace orbo::qt
