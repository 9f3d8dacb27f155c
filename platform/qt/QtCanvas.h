#pragma once
// The Canvas on a Qt paint device, normally the back buffer of a skinned window. Images come from
// a cache shared by all paints; the skin's font faces are asked for first, then installed faces
// that look alike.

#include "platform/Canvas.h"
#include "platform/qt/QtImageCache.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace orbo::qt {

// Text extents in the installed fonts, without a surface to draw on.
class QtTextMeasure : public TextMeasure {
public:
    Size textExtent(std::string_view text, const FontSpec& font) override;
};

// Makes `buffer` the back buffer of a window of `size` on a screen of `ratio` device pixels to
// the pixel, keeping it when it is one already. Painted through a QtCanvas, its texts and lines
// then take the screen's own pixels, while the skin's images are scaled up as the screen shows
// any picture.
void fitBackBuffer(QImage& buffer, QSize size, qreal ratio);

class QtCanvas : public Canvas {
public:
    QtCanvas(QPaintDevice& target, QtImageCache& images);

    void copyImage(const std::string& imagePath, Rect source, Point target) override;
    void fillRect(Rect rect, Rgb colour) override;
    void frameRect(Rect rect, Rgb topLeft, Rgb bottomRight) override;
    void drawLine(Point from, Point to, Rgb colour) override;
    void drawText(Point origin, std::string_view text, const FontSpec& font, Rgb colour) override;
    void drawTextInBox(Rect box, std::string_view text, const FontSpec& font, Rgb colour,
                       TextAlign align) override;
    Size textExtent(std::string_view text, const FontSpec& font) override;

    // The font a FontSpec stands for on this machine.
    static QFont fontFor(const FontSpec& requested);

private:
    QPainter painter_;
    QtImageCache& images_;
};

} // namespace orbo::qt
