/*
 * Turns each drawing call into a DrawCall appended to calls_ in call order, and paints nothing. A
 * method fills in just the fields its kind uses, so a record has to be read by its kind. Text is
 * measured by a fixed rule, not a real font, so sizes don't depend on installed fonts.
 */
#include "platform/sim/RecordingCanvas.h"

namespace orbo::sim {

void RecordingCanvas::copyImage(const std::string& imagePath, Rect source, Point target) {
    DrawCall call;
    call.kind = DrawCall::Kind::CopyImage;
    call.imagePath = imagePath;
    // Here rect is the area taken from the image, and point is where it goes.
    call.rect = source;
    call.point = target;
    calls_.push_back(std::move(call));
}

void RecordingCanvas::fillRect(Rect rect, Rgb colour) {
    DrawCall call;
    call.kind = DrawCall::Kind::FillRect;
    call.rect = rect;
    call.colour = colour;
    calls_.push_back(std::move(call));
}

void RecordingCanvas::frameRect(Rect rect, Rgb topLeft, Rgb bottomRight) {
    DrawCall call;
    call.kind = DrawCall::Kind::FrameRect;
    call.rect = rect;
    call.colour = topLeft;
    call.secondColour = bottomRight;
    calls_.push_back(std::move(call));
}

void RecordingCanvas::drawLine(Point from, Point to, Rgb colour) {
    DrawCall call;
    call.kind = DrawCall::Kind::DrawLine;
    call.point = from;
    call.to = to;
    call.colour = colour;
    calls_.push_back(std::move(call));
}

void RecordingCanvas::drawText(Point origin, std::string_view text, const FontSpec& font,
                               Rgb colour) {
    DrawCall call;
    call.kind = DrawCall::Kind::DrawText;
    call.point = origin;
    // Copied, as the record can outlive the characters the view points at.
    call.text = std::string(text);
    call.font = font;
    call.colour = colour;
    calls_.push_back(std::move(call));
}

void RecordingCanvas::drawTextInBox(Rect box, std::string_view text, const FontSpec& font,
                                    Rgb colour, TextAlign align) {
    DrawCall call;
    call.kind = DrawCall::Kind::DrawTextInBox;
    call.rect = box;
    call.text = std::string(text);
    call.font = font;
    call.colour = colour;
    call.align = align;
    calls_.push_back(std::move(call));
}

Size RecordingCanvas::textExtent(std::string_view text, const FontSpec& font) {
    int characters = 0;
    for (const char c : text) {
        // Skips UTF-8 continuation bytes (10xxxxxx), so the two bytes C3 A9 count as one
        // character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    }
    // The halving rounds down: three characters at height 13 give 3 * 6 = 18 by 13.
    return {characters * (font.height / 2), font.height};
}

} // namespace orbo::sim
