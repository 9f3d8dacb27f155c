/*
 * Converts the screen area Qt reports as available into the library's Rect.
 */
#include "platform/qt/QtScreenArea.h"

#include <QGuiApplication>
#include <QScreen>

namespace orbo::qt {

Rect screenAreaAt(QPoint point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the point (5, 7) gives {5, 7, 0, 0}.
    if (screen == nullptr)
        return {point.x(), point.y(), 0, 0};
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

} // namespace orbo::qt
