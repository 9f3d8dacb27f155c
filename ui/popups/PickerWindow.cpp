/*
 * Sizes, opens and paints the windows of both pickers from the geometry each picker passes in.
 */
#include "ui/popups/PickerWindow.h"

#include "ui/pages/PagePainter.h"

#include <algorithm>

namespace orbo {

Size pickerWindowSize(const PickerGeometry& geometry, Size limit) {
    // Each side is cut by itself: 250 by 420 with the limit 300 by 400 gives 250 by 400.
    return {std::min(geometry.width, limit.width), std::min(geometry.windowHeight, limit.height)};
}

std::unique_ptr<PopupWindow> openPickerWindow(PopupWindows& windows, PopupClient& client,
                                              const PopupWindow* owner, Size size, Point at) {
    auto window = windows.createPopup(client, PopupKind::Modeless, owner);
    // Shape and place are set before show, so the window does not first appear elsewhere.
    window->setShape(size, {{0, 0, size.width, size.height}});
    window->moveTo(at);
    window->show();
    return window;
}

void paintPicker(Canvas& canvas, const ImageSet& images, const PickerGeometry& geometry, Size size,
                 int hotRow, bool pressed, const std::vector<std::string>& texts,
                 const FontSpec& font) {
    drawNormal(canvas, images, size);
    // With no hot row no band is copied. The band goes on before the texts, which it would
    // otherwise cover.
    if (hotRow >= 1 && hotRow <= geometry.rows)
        copyPatch(canvas, pressed ? images.down : images.over, geometry.rowBand(hotRow));
    for (int row = 1; row <= static_cast<int>(texts.size()); ++row) {
        const Rect band = geometry.rowBand(row);
        drawEntryText(canvas, {band.x, band.y, band.width, band.height, {}}, texts[row - 1], font,
                      TextPlacement::Centred);
    }
}

} // namespace orbo
