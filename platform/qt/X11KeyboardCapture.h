#pragma once
// The keyboard on an X11 display: key events of the main window go through the key filter
// before Qt handles them, and a capture is an active grab of the whole keyboard on the X server,
// so keys typed into any other window come to the main window instead. The X server drops the
// grab by itself when the program ends, however it ends.

#include "platform/KeyboardCapture.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <functional>

class QWidget;
struct xcb_connection_t;
typedef struct _XCBKeySymbols xcb_key_symbols_t;

namespace orbo::qt {

class X11KeyboardCapture final : public QObject,
                                 public KeyboardCapture,
                                 public QAbstractNativeEventFilter {
public:
    // window: the program's main window, which receives the grabbed keys.
    explicit X11KeyboardCapture(QWidget& window);
    ~X11KeyboardCapture() override;

    void setKeyFilter(KeyFilter filter) override { filter_ = std::move(filter); }
    void setWindowAway(std::function<void()> away) override { away_ = std::move(away); }
    bool capture() override;
    void release() override;

    bool captured() const { return grabbed_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::uint32_t keySymbol(std::uint8_t keycode, std::uint16_t state) const;

    QWidget& window_;
    xcb_connection_t* connection_ = nullptr;
    xcb_key_symbols_t* symbols_ = nullptr;
    KeyFilter filter_;
    std::function<void()> away_;
    bool grabbed_ = false;
};

} // namespace orbo::qt
