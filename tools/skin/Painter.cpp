/*
 * Paints the skin's images with QPainter: whole surfaces, picker lists, window masks and the icon.
 * paintSurface lays down the backdrop, then sends decorations, borrowed controls and layout
 * entries through drawEntry, which clips to the entry's rectangle and chooses a drawing function
 * by its look. One call paints one State for the whole image, so the states of a surface are
 * separate images with the controls in the same places. The drawing functions share the palette
 * below and leave their pen and brush set on the painter; drawEntry restores both afterwards.
 */
#include "tools/skin/Painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRadialGradient>

#include <algorithm>

namespace orbo::skin {
namespace {

const QColor background(14, 16, 21);
const QColor backgroundLow(8, 9, 12);
const QColor panelFill(21, 24, 31);
const QColor panelEdge(40, 46, 58);
// Each state has a set of three: the top and bottom of the face gradient, and the edge. rest goes
// with Normal, hover with Over and down with Down.
const QColor restTop(42, 48, 60);
const QColor restBottom(27, 31, 40);
const QColor restEdge(62, 70, 86);
const QColor hoverTop(70, 56, 22);
const QColor hoverBottom(44, 35, 14);
const QColor hoverEdge(255, 176, 0);
const QColor downTop(52, 146, 255);
const QColor downBottom(20, 84, 196);
const QColor downEdge(150, 205, 255);
const QColor frameAccent(38, 132, 255);
const QColor mutedInk(120, 130, 148);

// In a QRect, right() is x + width - 1 and bottom() is y + height - 1, the last pixels inside. A
// rectangle at 0 that is 20 wide has right() 19, while the QRectF made from it ends at 20. The
// drawing functions below use both kinds, so their offsets are not interchangeable.
QRect toQRect(Rect r) {
    return QRect(r.x, r.y, r.width, r.height);
}
QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The first point need not be repeated at the end: drawPolygon joins the last point to the first.
QPolygon toPolygon(const std::vector<Point>& points) {
    QPolygon polygon;
    for (const Point& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

// Replaces the brush but keeps the pen, which also strokes the edge, so the caller must set the
// pen first.
void fillVertical(QPainter& p, const QRectF& r, QColor top, QColor bottom, qreal radius) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
}

// A rounded face with an edge: the base of buttons, tabs, cells and boxes.
void drawFace(QPainter& p, const QRect& rect, State state, qreal radius) {
    // A pen is centred on its path, so half its width falls outside. The inset of 1 keeps the edge
    // inside the rectangle, where the clip in drawEntry would otherwise shave it off.
    const QRectF r = QRectF(rect).adjusted(1, 1, -1, -1);
    switch (state) {
    case State::Normal:
        p.setPen(QPen(restEdge, 1));
        fillVertical(p, r, restTop, restBottom, radius);
        p.setPen(QPen(QColor(255, 255, 255, 28), 1));
        // The highlight starts and ends one radius in, so it stays on the straight part of the top
        // edge and does not cross the rounded corners.
        p.drawLine(QPointF(r.left() + radius, r.top() + 1),
                   QPointF(r.right() - radius, r.top() + 1));
        break;
    case State::Over:
        p.setPen(QPen(hoverEdge, 2));
        // The wider hover pen reaches 1 pixel outwards, so the face shrinks by another half pixel
        // to leave room for it.
        fillVertical(p, r.adjusted(0.5, 0.5, -0.5, -0.5), hoverTop, hoverBottom, radius);
        break;
    case State::Down:
        p.setPen(QPen(downEdge, 1.5));
        fillVertical(p, r, downTop, downBottom, radius);
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        p.drawLine(QPointF(r.left() + radius, r.top() + 1.5),
                   QPointF(r.right() - radius, r.top() + 1.5));
        break;
    }
}

// The colour of marks drawn on top of a face, such as arrows and underlines, so that they stay
// readable against that state's fill.
QColor inkFor(State state) {
    switch (state) {
    case State::Normal:
        return mutedInk;
    case State::Over:
        return hoverEdge;
    case State::Down:
        return QColor(255, 255, 255);
    }
    // A value that matches no case gets the resting ink, so the function returns a colour on each
    // path.
    return mutedInk;
}

void drawTab(QPainter& p, const QRect& r, State state) {
    QPainterPath shape;
    // A trapezoid: both sides lean inwards by 8 to 9 pixels towards the top, so a tab needs to be
    // clearly wider than 18 pixels to keep a flat top.
    shape.moveTo(r.left() + 1, r.bottom());
    shape.lineTo(r.left() + 9, r.top() + 1);
    shape.lineTo(r.right() - 9, r.top() + 1);
    shape.lineTo(r.right(), r.bottom());
    shape.closeSubpath();
    const QColor top = state == State::Down ? downTop : state == State::Over ? hoverTop : restTop;
    const QColor bottom = state == State::Down   ? downBottom
                          : state == State::Over ? hoverBottom
                                                 : restBottom;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(state == State::Normal ? restEdge
                  : state == State::Over ? hoverEdge
                                         : downEdge,
                  state == State::Over ? 2 : 1));
    p.setBrush(g);
    p.drawPath(shape);
    const QColor underline = state == State::Normal ? panelEdge : inkFor(state);
    // Drawn after the shape so that it covers the lower edge. It fills the last three pixel rows
    // of the rectangle, from bottom() - 2 to bottom().
    p.fillRect(QRect(r.left() + 6, r.bottom() - 2, r.width() - 12, 3), underline);
}

void drawCheckBox(QPainter& p, const QRect& r, State state) {
    // The box has a fixed size and sits in the middle of the rectangle, whatever that one's size.
    // QRect::center() is a whole number, so the half-pixel offset puts a 1-pixel edge exactly on a
    // pixel column: for a rectangle at 0 that is 20 wide the centre is 9 and the box runs from 1.5
    // to 17.5.
    const QRectF box(r.center().x() - 7.5, r.center().y() - 7.5, 16, 16);
    p.setPen(QPen(state == State::Normal ? restEdge
                  : state == State::Over ? hoverEdge
                                         : downEdge,
                  state == State::Normal ? 1 : 2));
    p.setBrush(state == State::Down ? downTop : state == State::Over ? hoverBottom : backgroundLow);
    p.drawRoundedRect(box, 3, 3);
    if (state == State::Down) {
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick goes from the left middle down to its low point and up to the right, in
        // coordinates relative to the box, so it moves along with it.
        p.drawPolyline(QPolygonF{{box.left() + 3.5, box.center().y()},
                                 {box.left() + 7, box.bottom() - 4},
                                 {box.right() - 3, box.top() + 4}});
    }
}

void drawRadio(QPainter& p, const QRect& r, State state) {
    // The centre is taken from the QRectF to keep the half pixel that the integer centre would
    // lose: 10 for a width of 20, where QRect::center() gives 9.
    const QPointF centre = QRectF(r).center();
    p.setPen(QPen(state == State::Normal ? restEdge
                  : state == State::Over ? hoverEdge
                                         : downEdge,
                  state == State::Normal ? 1.5 : 2));
    p.setBrush(state == State::Over ? hoverBottom : backgroundLow);
    p.drawEllipse(centre, 8, 8);
    if (state == State::Down) {
        // The gradient's radius is one more than the dot's, so the rim of the dot stops just short
        // of the full downTop colour.
        QRadialGradient g(centre, 6);
        g.setColorAt(0, QColor(200, 232, 255));
        g.setColorAt(1, downTop);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, 5, 5);
    }
}

void drawSwatch(QPainter& p, const QRect& r, State state) {
    p.setPen(QPen(state == State::Normal ? restEdge : inkFor(state), 2));
    p.setBrush(backgroundLow);
    // With an inset of 1 and a pen of 2 the edge fills exactly the outer two pixels of the
    // rectangle. The inside stays dark here, because the level's colour is not part of the image.
    p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
}

void drawFunctionBox(QPainter& p, const QRect& r, State state) {
    drawFace(p, r, state, 4);
    // The tip of the arrow lies 13 pixels from the right, half way across the 26-pixel column that
    // the separator below marks off. As y grows downwards, arms that start 5 above the tip make
    // the arrow point down.
    const QPointF tip(r.right() - 13, r.center().y() + 3);
    p.setPen(QPen(inkFor(state), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{tip + QPointF(-5, -5), tip, tip + QPointF(5, -5)});
    p.setPen(QPen(state == State::Normal ? panelEdge : inkFor(state), 1));
    p.drawLine(r.right() - 26, r.top() + 6, r.right() - 26, r.bottom() - 6);
}

void drawSlotLabel(QPainter& p, const QRect& r, State state) {
    // At rest nothing is painted, so the backdrop shows through and the label appears to light up
    // only in the other two images.
    if (state == State::Normal)
        return;
    const QColor ink = state == State::Over ? hoverEdge : downTop;
    QLinearGradient g(r.topLeft(), r.topRight());
    QColor fade = ink;
    // Both ends of the gradient use the same ink and differ only in alpha, so the glow fades out
    // to the right without shifting its hue.
    fade.setAlpha(90);
    g.setColorAt(0, fade);
    fade.setAlpha(0);
    g.setColorAt(1, fade);
    p.fillRect(r, g);
    p.fillRect(QRect(r.left(), r.top() + 3, 3, r.height() - 6), ink);
}

void drawSlider(QPainter& p, const QRect& r, State state) {
    const QRectF track = QRectF(r).adjusted(0.5, 3.5, -0.5, -3.5);
    // The Down image shows the track filled over its full width; no slider position is known here.
    if (state == State::Down) {
        QLinearGradient g(track.topLeft(), track.topRight());
        g.setColorAt(0, downBottom);
        g.setColorAt(1, QColor(90, 180, 255));
        p.setPen(QPen(downEdge, 1));
        p.setBrush(g);
    } else {
        p.setPen(QPen(state == State::Over ? hoverEdge : restEdge, state == State::Over ? 2 : 1));
        p.setBrush(backgroundLow);
    }
    p.drawRoundedRect(track, 4, 4);
    p.setPen(QPen(state == State::Down ? QColor(255, 255, 255, 90) : panelEdge, 1));
    // Marks stand every 30 pixels from the left edge and stop before the right one: a slider 100
    // wide gets them at 30, 60 and 90. The spacing is in pixels and does not follow the slider's
    // range.
    for (int x = r.left() + 30; x < r.right(); x += 30)
        p.drawLine(x, r.top() + 7, x, r.bottom() - 7);
}

void drawColourChip(QPainter& p, const QRect& r, State state, Rgb colour) {
    const QPointF centre = QRectF(r).center();
    QColor chip = toQColor(colour);
    // darker(300) divides the brightness by 3 and darker(160) by 1.6. A chip of brightness 240 is
    // thus about 80 at rest, 150 when hovered and the full 240 when down.
    if (state == State::Normal)
        chip = chip.darker(300);
    else if (state == State::Over)
        chip = chip.darker(160);
    // The highlight is moved up and to the left to make the chip look round. Beyond the radius of
    // 18 the gradient keeps the plain chip colour.
    QRadialGradient g(centre - QPointF(4, 4), 18);
    g.setColorAt(0, chip.lighter(130));
    g.setColorAt(1, chip);
    p.setPen(QPen(state == State::Normal ? restEdge
                  : state == State::Over ? hoverEdge
                                         : downEdge,
                  state == State::Normal ? 1.5 : 2.5));
    p.setBrush(g);
    // With its widest pen the circle measures 32.5 pixels across, so a smaller rectangle would
    // have its rim cut by the clip.
    p.drawEllipse(centre, 15, 15);
    if (state == State::Down) {
        p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, 11, 11);
    }
}

// A mouse seen from above, its logo and skirt lit in the glow colour, or dark without one.
void drawPreview(QPainter& p, const QRect& r, std::optional<Rgb> glow) {
    p.fillRect(r, backgroundLow);
    const QPointF centre = QRectF(r).center();
    if (glow) {
        // A halo that fills the whole area, so even the darker colours light it plainly.
        QColor halo = toQColor(*glow);
        halo.setAlpha(190);
        // The halo falls from alpha 190 at the centre to 40 at 0.7 of the width and holds that
        // value further out. In an area 200 wide that distance is 140 pixels.
        QRadialGradient g(centre, r.width() * 0.7);
        g.setColorAt(0, halo);
        halo.setAlpha(40);
        g.setColorAt(1, halo);
        p.fillRect(r, g);
    }
    // The body has a fixed size and does not scale with the rectangle. The parts below are placed
    // from its top edge and the common centre line.
    const QRectF body(centre.x() - 52, centre.y() - 90, 104, 180);
    QPainterPath shell;
    shell.addRoundedRect(body, 50, 60);
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0, QColor(30, 34, 42));
    shade.setColorAt(0.5, QColor(52, 58, 70));
    shade.setColorAt(1, QColor(24, 27, 34));
    p.setPen(QPen(glow ? toQColor(*glow) : QColor(70, 78, 92), glow ? 3 : 1.5));
    p.setBrush(shade);
    p.drawPath(shell);
    p.setPen(QPen(QColor(8, 9, 12), 2));
    p.drawLine(QPointF(centre.x(), body.top() + 4), QPointF(centre.x(), body.top() + 70));
    p.drawLine(QPointF(body.left() + 6, body.top() + 70),
               QPointF(body.right() - 6, body.top() + 70));
    p.setBrush(QColor(12, 13, 17));
    // The wheel comes after the line between the buttons because it has to cover the middle of it.
    p.drawRoundedRect(QRectF(centre.x() - 6, body.top() + 22, 12, 30), 5, 5);
    const QColor logo = glow ? toQColor(*glow) : QColor(60, 66, 78);
    p.setPen(Qt::NoPen);
    p.setBrush(logo);
    QPolygonF emblem{{centre.x(), body.top() + 100},
                     {centre.x() + 16, body.top() + 124},
                     {centre.x(), body.top() + 118},
                     {centre.x() - 16, body.top() + 124}};
    p.drawPolygon(emblem);
}

void drawEmblem(QPainter& p, const QRectF& box, QColor ink) {
    const QPointF c = box.center();
    // The emblem takes its scale from the height alone. A box 20 high gives an s of 10 and a
    // hexagon 20 high and 18 wide, so the box should be about square.
    const qreal s = box.height() / 2;
    QPolygonF outer{
        {c.x(), c.y() - s}, {c.x() + s * 0.9, c.y() - s * 0.5}, {c.x() + s * 0.9, c.y() + s * 0.5},
        {c.x(), c.y() + s}, {c.x() - s * 0.9, c.y() + s * 0.5}, {c.x() - s * 0.9, c.y() - s * 0.5}};
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outer);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The third point lies above the two lower corners, which cuts a notch into the base and makes
    // an arrowhead out of the triangle.
    p.drawPolygon(QPolygonF{{c.x(), c.y() - s * 0.55},
                            {c.x() + s * 0.45, c.y() + s * 0.4},
                            {c.x(), c.y() + s * 0.15},
                            {c.x() - s * 0.45, c.y() + s * 0.4}});
}

void drawLogo(QPainter& p, const QRect& r, State state) {
    // The resting logo has no face, so the backdrop stays visible behind it.
    if (state != State::Normal)
        drawFace(p, r, state, 6);
    const QColor ink = state == State::Normal ? frameAccent : inkFor(state);
    // The emblem sits in a square of height - 10, and the rule starts one height from the left,
    // past it. In a logo 200 by 40 the square is 30 wide, and the rule runs from 40 to 196.
    drawEmblem(p, QRectF(r.left() + 4, r.top() + 5, r.height() - 10, r.height() - 10), ink);
    p.fillRect(QRect(r.left() + r.height(), r.bottom() - 3, r.width() - r.height() - 4, 2),
               state == State::Normal ? panelEdge : ink);
}

void drawWindowButton(QPainter& p, const QRect& r, State state) {
    if (state == State::Normal) {
        // At rest the button is a flat panel without the face gradient; the other states look like
        // ordinary buttons.
        p.setPen(QPen(panelEdge, 1));
        p.setBrush(panelFill);
        p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 4, 4);
        return;
    }
    drawFace(p, r, state, 4);
}

void drawHeading(QPainter& p, const QRect& r) {
    QLinearGradient g(r.bottomLeft(), r.bottomRight());
    g.setColorAt(0, QColor(38, 132, 255, 0));
    g.setColorAt(0.5, QColor(38, 132, 255, 200));
    g.setColorAt(1, QColor(38, 132, 255, 0));
    // bottom() is the last row inside the rectangle. One row further down the rule would be
    // clipped away.
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), g);
}

void drawField(QPainter& p, const QRect& r) {
    p.setPen(QPen(panelEdge, 1));
    p.setBrush(QColor(0, 0, 0));
    // The half-pixel inset centres the 1-pixel pen on the outermost pixels, which keeps the border
    // sharp despite antialiasing.
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
}

void drawPanel(QPainter& p, const QRect& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(24, 28, 36));
    g.setColorAt(1, QColor(17, 19, 25));
    p.setPen(QPen(panelEdge, 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

void drawWarningSign(QPainter& p, const QRect& r) {
    const QPointF top(r.center().x() + 0.5, r.top() + 2);
    p.setPen(QPen(hoverEdge, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(60, 40, 0));
    // The triangle has a fixed size of 26 by 24, hung from the top of the rectangle and not
    // centred vertically.
    p.drawPolygon(QPolygonF{top, top + QPointF(13, 24), top + QPointF(-13, 24)});
    p.drawLine(top + QPointF(0, 8), top + QPointF(0, 16));
    // The round cap of the 2-pixel pen turns this single point into the dot of the exclamation
    // mark.
    p.drawPoint(top + QPointF(0, 20));
}

void drawEntry(QPainter& p, const Entry& e, State state, std::optional<Rgb> previewGlow) {
    const QRect r = toQRect(e.rect);
    // save and restore keep the clip, pen and brush of one entry from reaching the next. The clip
    // holds edges and glows inside the entry's own rectangle, so neighbours stay untouched when a
    // state changes.
    p.save();
    p.setClipRect(r);
    switch (e.look) {
    case Look::Unused:
    case Look::Text:
        break;
    // Heading, Field, Panel and WarningSign take no state and look the same in each image. Preview
    // takes none either and varies only with the glow.
    case Look::Heading:
        drawHeading(p, r);
        break;
    case Look::Logo:
        drawLogo(p, r, state);
        break;
    case Look::Button:
        drawFace(p, r, state, 5);
        break;
    case Look::Tab:
        drawTab(p, r, state);
        break;
    case Look::WindowButton:
        drawWindowButton(p, r, state);
        break;
    case Look::Cell:
        drawFace(p, r, state, 2);
        break;
    case Look::CheckBox:
        drawCheckBox(p, r, state);
        break;
    case Look::Radio:
        drawRadio(p, r, state);
        break;
    case Look::Swatch:
        drawSwatch(p, r, state);
        break;
    case Look::FunctionBox:
        drawFunctionBox(p, r, state);
        break;
    case Look::SlotLabel:
        drawSlotLabel(p, r, state);
        break;
    case Look::Slider:
        drawSlider(p, r, state);
        break;
    case Look::ColourChip:
        drawColourChip(p, r, state, e.colour);
        break;
    case Look::Preview:
        drawPreview(p, r, previewGlow);
        break;
    case Look::Field:
        drawField(p, r);
        break;
    case Look::Panel:
        drawPanel(p, r);
        break;
    case Look::WarningSign:
        drawWarningSign(p, r);
        break;
    }
    p.restore();
}

void drawBackdrop(QPainter& p, Size size, const std::vector<Point>& outline) {
    QLinearGradient g(0, 0, size.width * 0.3, size.height);
    g.setColorAt(0, QColor(22, 26, 34));
    g.setColorAt(1, backgroundLow);
    // A new QImage starts with undefined pixels, so the whole area is filled first, including the
    // corners the outline leaves out.
    p.fillRect(0, 0, size.width, size.height, background);
    const QPolygon shape = toPolygon(outline);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(shape);
    // A faint diagonal texture, then a lit edge that traces the outline.
    p.save();
    QPainterPath clip;
    clip.addPolygon(shape);
    p.setClipPath(clip);
    p.setPen(QPen(QColor(255, 255, 255, 6), 1));
    // Each line climbs from the bottom edge to the top, moving right by the full height. Starting
    // at -height is what covers the upper left: at a height of 300 the first line ends at 0,0.
    for (int x = -size.height; x < size.width; x += 6)
        p.drawLine(x, size.height, x + size.height, 0);
    // Dropping the clip lets the edge strokes below keep their outer half. The wide, faint stroke
    // goes first and forms a glow around the thin one.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(38, 132, 255, 60), 5));
    p.drawPolygon(shape);
    p.setPen(QPen(frameAccent, 1.5));
    p.drawPolygon(shape);
}

} // namespace

QImage paintSurface(const Surface& surface, State state, std::optional<Rgb> previewGlow) {
    QImage image(surface.size.width, surface.size.height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackdrop(p, surface.size, surface.outline);
    // What is painted later covers what came before: decorations, then borrowed controls, then the
    // surface's own entries. Decorations are painted as Normal in each state, so they do not
    // change between the images.
    for (const Entry& e : surface.decorations)
        drawEntry(p, e, State::Normal, std::nullopt);
    for (const Entry& e : surface.borrowed)
        drawEntry(p, e, state, previewGlow);
    for (const Section& section : surface.sections) {
        for (const Entry& e : section.entries)
            drawEntry(p, e, state, previewGlow);
    }
    return image;
}

QImage paintPicker(Size size, int rowHeight, State state, const std::vector<int>& groupRows,
                   bool shownByRows) {
    QImage image(size.width, size.height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), panelFill);
    // A partial row at the end is left out: 241 pixels with rows of 24 give 10 rows. A row height
    // of zero or less gives none and avoids the division.
    const int rows = rowHeight > 0 ? size.height / rowHeight : 0;
    // Rows count from 1, as the numbers in groupRows do, so row 1 has its band at y 0.
    for (int row = 1; row <= rows; ++row) {
        const QRect band(0, (row - 1) * rowHeight, size.width, rowHeight);
        p.save();
        p.setClipRect(band);
        if (state == State::Over) {
            QLinearGradient g(band.topLeft(), band.topRight());
            g.setColorAt(0, QColor(255, 176, 0, 110));
            g.setColorAt(1, QColor(255, 176, 0, 20));
            p.fillRect(band, g);
            p.fillRect(QRect(0, band.top(), 4, band.height()), hoverEdge);
        } else if (state == State::Down) {
            QLinearGradient g(band.topLeft(), band.bottomLeft());
            g.setColorAt(0, downTop);
            g.setColorAt(1, downBottom);
            p.fillRect(band, g);
        }
        // The inset divider takes the last pixel row of the band. Pickers shown by rows get
        // full-width lines after the loop instead.
        if (!shownByRows)
            p.fillRect(QRect(8, band.bottom(), size.width - 16, 1), panelEdge);
        if (std::find(groupRows.begin(), groupRows.end(), row) != groupRows.end()) {
            const QPointF tip(size.width - 12, band.center().y() + 0.5);
            p.setPen(QPen(inkFor(state), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Here the arms lie to the left of the tip, so the arrow points right and marks a row
            // listed in groupRows.
            p.drawPolyline(QPolygonF{tip + QPointF(-5, -5), tip, tip + QPointF(-5, 5)});
        }
        p.restore();
    }
    p.setPen(QPen(frameAccent, 1));
    p.setBrush(Qt::NoBrush);
    // The frame's lower line falls on pixel row rows * rowHeight, just below the last band. It
    // shows only if the image has a pixel to spare there, as 241 does for ten rows of 24.
    p.drawRect(QRectF(0.5, 0.5, size.width - 1, rows * rowHeight));
    if (shownByRows) {
        // Each line lies where the frame of a shorter picker would end: with rows of 24, the one
        // after row 3 is at y 72, and it has the frame's colour. They come last so that no band
        // paints over them.
        for (int row = 1; row < rows; ++row)
            p.fillRect(QRect(0, row * rowHeight, size.width, 1), frameAccent);
    }
    return image;
}

// Black marks the inside of the outline and white the rest. Antialiasing stays off on purpose of
// the format: the mask must hold just these two colours, with no greys along the slanted edges.
QImage paintMask(Size size, const std::vector<Point>& outline) {
    QImage image(size.width, size.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(toPolygon(outline));
    return image;
}

QImage paintIcon(int size) {
    // The alpha channel is needed for the transparent area outside the rounded corners.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Frame, corners and emblem box scale with the size: at 64 the pen is 2 wide, the corner
    // radius about 10.7 and the emblem box 38.4. The emblem's own line stays 2 wide at any size.
    p.setPen(QPen(frameAccent, size / 32.0));
    p.setBrush(background);
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    drawEmblem(p, QRectF(size * 0.2, size * 0.2, size * 0.6, size * 0.6), frameAccent);
    return image;
}

} // namespace orbo::skin
