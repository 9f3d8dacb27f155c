#pragma once
// The surface a skinned window draws on. The Qt backend paints with QPainter into the window's
// back buffer; the recording canvas in tests/doubles keeps every call for tests.

#include "platform/Geometry.h"
#include "platform/TextMeasure.h"

#include <string>
#include <string_view>

namespace orbo {

enum class TextAlign { Left, Center, Right };

class Canvas : public TextMeasure {
public:

    // Copies the rectangle `source` of the image at `imagePath` to the same-sized rectangle at
    // `target`. A missing or undecodable image draws a neutral placeholder there instead.
    virtual void copyImage(const std::string& imagePath, Rect source, Point target) = 0;

    virtual void fillRect(Rect rect, Rgb colour) = 0;
    // A one-pixel frame: top and left edges in `topLeft`, bottom and right edges in `bottomRight`.
    virtual void frameRect(Rect rect, Rgb topLeft, Rgb bottomRight) = 0;
    virtual void drawLine(Point from, Point to, Rgb colour) = 0;

    // Text with its top-left corner at `origin`, transparent background.
    virtual void drawText(Point origin, std::string_view text, const FontSpec& font, Rgb colour) = 0;
    // Text placed in `box`: horizontally as `align`, vertically centred, one line.
    virtual void drawTextInBox(Rect box, std::string_view text, const FontSpec& font, Rgb colour,
                               TextAlign align) = 0;
};

} // namespace orbo
