/*
 * Carries out the library's drawing calls with a QPainter and measures text with the same fonts.
 * Colours, rectangles and UTF-8 text are converted on the way in, and pictures come from the image
 * cache passed to the constructor. Drawing and measuring both go through fontFor, which keeps
 * layouts computed from textExtent in step with what is painted. fitBackBuffer prepares the image
 * a window can paint into.
 */
#include "platform/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QtMath>

#include <algorithm>

namespace orbo::qt {
namespace {

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}
QRect toQRect(Rect r) {
    return QRect(r.x, r.y, r.width, r.height);
}
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The cast matters where char is signed: the UTF-8 byte 0xE3 would be -29 there and pass as ASCII.
// An empty name counts as ASCII.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Neither skin face exists on Linux. A face named in ASCII is the fixed-pitch English face; any
// other names the second language's face, whose stand-ins carry the Japanese glyphs.
const QStringList& standInFaces(std::string_view face) {
    static const QStringList latin{"Inconsolata", "DejaVu Sans Mono", "IPAGothic",
                                   "Noto Sans CJK JP"};
    static const QStringList japanese{"IPAGothic", "Noto Sans CJK JP", "DejaVu Sans Mono"};
    return isAscii(face) ? latin : japanese;
}

// What stands where an image is missing: a flat mid grey, so the window still shows its layout.
const QColor placeholderColour(96, 96, 96);

} // namespace

void fitBackBuffer(QImage& buffer, QSize size, qreal ratio) {
    // Rounded up so that the buffer covers the whole window: 101 by 51 at a ratio of 1.5 gives 152
    // by 77.
    const QSize device(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
    if (buffer.size() == device && buffer.devicePixelRatio() == ratio)
        return;
    // The new image's pixels are uninitialised, so a full paint has to follow.
    buffer = QImage(device, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
}

QtCanvas::QtCanvas(QPaintDevice& target, QtImageCache& images)
    : painter_(&target), images_(images) {}

QFont QtCanvas::fontFor(const FontSpec& requested) {
    QFont font;
    QStringList families{toQString(requested.face)};
    families += standInFaces(requested.face);
    font.setFamilies(families);
    // Qt accepts only pixel sizes above zero, so a height of 0 or less becomes 1.
    font.setPixelSize(std::max(1, requested.height));
    font.setWeight(requested.bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void QtCanvas::copyImage(const std::string& imagePath, Rect source, Point target) {
    if (source.empty())
        return;
    const QRect to(target.x, target.y, source.width, source.height);
    const QImage image = images_.get(imagePath);
    // Parts of the source outside the picture have nothing to copy; show the placeholder there.
    const QRect from = toQRect(source);
    // A source starting at x = -5 and 20 wide leaves columns 0 to 14. The whole target is filled
    // grey first, then those 15 columns are drawn 5 pixels in from its left edge. A missing image
    // leaves nothing, so the grey stays.
    const QRect available = image.isNull() ? QRect() : from.intersected(image.rect());
    if (available != from)
        painter_.fillRect(to, placeholderColour);
    if (!available.isEmpty())
        painter_.drawImage(to.topLeft() + (available.topLeft() - from.topLeft()), image, available);
}

void QtCanvas::fillRect(Rect rect, Rgb colour) {
    painter_.fillRect(toQRect(rect), toQColor(colour));
}

void QtCanvas::frameRect(Rect rect, Rgb topLeft, Rgb bottomRight) {
    if (rect.empty())
        return;
    // The last column inside the rectangle: x = 10 and width 5 give 14. The bottom and right lines
    // are drawn second, so they own the two corners shared with the other colour.
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    painter_.setPen(toQColor(topLeft));
    painter_.drawLine(rect.x, rect.y, right, rect.y);
    painter_.drawLine(rect.x, rect.y, rect.x, bottom);
    painter_.setPen(toQColor(bottomRight));
    painter_.drawLine(rect.x, bottom, right, bottom);
    painter_.drawLine(right, rect.y, right, bottom);
}

void QtCanvas::drawLine(Point from, Point to, Rgb colour) {
    painter_.setPen(toQColor(colour));
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

void QtCanvas::drawText(Point origin, std::string_view text, const FontSpec& font, Rgb colour) {
    const QFont qfont = fontFor(font);
    painter_.setFont(qfont);
    painter_.setPen(toQColor(colour));
    // Qt places text by its baseline while `origin` is the top of the line, hence the added
    // ascent.
    painter_.drawText(QPoint(origin.x, origin.y + QFontMetrics(qfont).ascent()), toQString(text));
}

void QtCanvas::drawTextInBox(Rect box, std::string_view text, const FontSpec& font, Rgb colour,
                             TextAlign align) {
    painter_.setFont(fontFor(font));
    painter_.setPen(toQColor(colour));
    const Qt::Alignment horizontal = align == TextAlign::Left     ? Qt::AlignLeft
                                     : align == TextAlign::Center ? Qt::AlignHCenter
                                                                  : Qt::AlignRight;
    painter_.drawText(toQRect(box), int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine),
                      toQString(text));
}

Size QtTextMeasure::textExtent(std::string_view text, const FontSpec& font) {
    const QFontMetrics metrics(QtCanvas::fontFor(font));
    return {metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

Size QtCanvas::textExtent(std::string_view text, const FontSpec& font) {
    return QtTextMeasure().textExtent(text, font);
}

} // namespace orbo::qt
