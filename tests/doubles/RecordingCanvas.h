#pragma once
// A canvas that keeps every call, so tests can check what a painter draws and in which order.
// Text extents are those of a fixed-pitch font half as wide as it is high.

#include "platform/Canvas.h"

#include <string>
#include <vector>

namespace orbo::sim {

struct DrawCall {
    enum class Kind { CopyImage, FillRect, FrameRect, DrawLine, DrawText, DrawTextInBox };
    Kind kind = Kind::CopyImage;
    std::string imagePath{}; // CopyImage
    Rect rect{};             // CopyImage: source; FillRect, FrameRect, DrawTextInBox: the box
    Point point{};           // CopyImage: target; DrawLine: from; DrawText: origin
    Point to{};              // DrawLine
    std::string text{};
    FontSpec font{};
    Rgb colour{};
    Rgb secondColour{}; // FrameRect: bottom and right edges
    TextAlign align = TextAlign::Left;
};

class RecordingCanvas : public Canvas {
public:
    void copyImage(const std::string& imagePath, Rect source, Point target) override;
    void fillRect(Rect rect, Rgb colour) override;
    void frameRect(Rect rect, Rgb topLeft, Rgb bottomRight) override;
    void drawLine(Point from, Point to, Rgb colour) override;
    void drawText(Point origin, std::string_view text, const FontSpec& font, Rgb colour) override;
    void drawTextInBox(Rect box, std::string_view text, const FontSpec& font, Rgb colour,
                       TextAlign align) override;
    Size textExtent(std::string_view text, const FontSpec& font) override;

    const std::vector<DrawCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<DrawCall> calls_;
};

} // namespace orbo::sim
