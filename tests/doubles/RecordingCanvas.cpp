/*
 * Turns each drawing call into a DrawCall appended to one list, so the order of the list is the
 * order of painting. Fields that a kind of call does not use keep their defaults. Measuring text
 * is answered by arithmetic and leaves no record.
 */
#include "tests/doubles/RecordingCanvas.h"

namespace orbo::sim {

void RecordingCanvas::copyImage(const std::string& imagePath, Rect source, Point target) {
    calls_.push_back({.kind = DrawCall::Kind::CopyImage,
                      .imagePath = imagePath,
                      .rect = source,
                      .point = target});
}

void RecordingCanvas::fillRect(Rect rect, Rgb colour) {
    calls_.push_back({.kind = DrawCall::Kind::FillRect, .rect = rect, .colour = colour});
}

void RecordingCanvas::frameRect(Rect rect, Rgb topLeft, Rgb bottomRight) {
    calls_.push_back({.kind = DrawCall::Kind::FrameRect,
                      .rect = rect,
                      .colour = topLeft,
                      .secondColour = bottomRight});
}

void RecordingCanvas::drawLine(Point from, Point to, Rgb colour) {
    calls_.push_back({.kind = DrawCall::Kind::DrawLine, .point = from, .to = to, .colour = colour});
}

void RecordingCanvas::drawText(Point origin, std::string_view text, const FontSpec& font,
                               Rgb colour) {
    // The text is copied into the record because a string_view may point at characters that are
    // gone by the time a test reads the list.
    calls_.push_back({.kind = DrawCall::Kind::DrawText,
                      .point = origin,
                      .text = std::string(text),
                      .font = font,
                      .colour = colour});
}

void RecordingCanvas::drawTextInBox(Rect box, std::string_view text, const FontSpec& font,
                                    Rgb colour, TextAlign align) {
    // Box and alignment are kept as given; no text position is worked out from them.
    calls_.push_back({.kind = DrawCall::Kind::DrawTextInBox,
                      .rect = box,
                      .text = std::string(text),
                      .font = font,
                      .colour = colour,
                      .align = align});
}

Size RecordingCanvas::textExtent(std::string_view text, const FontSpec& font) {
    int characters = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character of
        // several bytes counts once. A two-letter text whose second letter takes two bytes is 2
        // characters, and at height 16 measures 16 by 16.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    }
    return {characters * (font.height / 2), font.height};
}

} // namespace orbo::sim
