#include "ui/pages/SettingsPainter.h"

#include "ui/pages/PagePainter.h"
#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/MainEntries.h"

namespace orbo {
namespace {

// 0x00BBGGRR, as the profile gives a level's display colour.
Rgb fromBgr(std::uint32_t colour) {
    return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>(colour >> 8 & 0xFF),
            static_cast<std::uint8_t>(colour >> 16 & 0xFF)};
}

// A step cell of a level's bar keeps a pixel of the cell's frame on the left, top and right.
Rect barCell(Rect cell) {
    return {cell.x + 1, cell.y + 1, cell.width - 2, cell.height - 1};
}

// A disabled level keeps its colour and its bar, dimmed, so the eye passes over it.
Rgb dimmed(Rgb colour) {
    return {static_cast<std::uint8_t>(colour.r / 3), static_cast<std::uint8_t>(colour.g / 3),
            static_cast<std::uint8_t>(colour.b / 3)};
}

void fill(Canvas& canvas, Rect rect, Rgb colour) {
    if (!rect.empty())
        canvas.fillRect(rect, colour);
}

} // namespace

void paintMainPageState(const PageLayer& layer, const Profile& profile, int openPickerSlot) {
    using namespace mainEntry;
    paintHoveredEntry(layer.canvas, layer.images, layer.layout, layer.hotId, layer.mouseDown);
    layer.copy(layer.images.down, marker(profile.dpiLevel));
    // A slot's label lights up while its box is hovered, and stays lit while its function picker
    // is open and the pointer is over the picker, not over the box.
    for (int slot = 0; slot < kButtonSlots; ++slot)
        if (layer.hotId == slotBox(slot) || slot == openPickerSlot)
            layer.copy(layer.images.over, SLOT_LABEL_FIRST + slot);
    for (int level = 0; level < kDpiLevels; ++level) {
        const bool enabled = profile.dpiLevelEnabled[level];
        const Rgb colour = enabled ? fromBgr(dpiSwatch(profile, level))
                                   : dimmed(fromBgr(dpiSwatch(profile, level)));
        fill(layer.canvas, layer.rect(swatch(level)), colour);
        for (int step = 0; step <= profile.dpiStep[level]; ++step)
            fill(layer.canvas, barCell(layer.rect(stepCell(level, step))), colour);
        if (enabled)
            layer.copy(layer.images.down, enableBox(level));
    }
    layer.copy(layer.images.down, WHEEL_FIRST + (profile.wheelStatus != 0 ? 1 : 0));
}

void paintAdvancedPageState(const PageLayer& layer, const Profile& profile) {
    using namespace advancedEntry;
    paintHoveredEntry(layer.canvas, layer.images, layer.layout, layer.hotId,
                      layer.mouseDown && layer.hotId != SLIDER);
    layer.copy(layer.images.down, POINTER_FIRST + profile.pointerSpeed);
    layer.copy(layer.images.down, WHEEL_SPEED_FIRST + profile.wheelSpeed);
    layer.copy(layer.images.down, USB_FIRST + profile.usbSpeed);
    const Rect slider = layer.rect(SLIDER);
    copyPatch(layer.canvas, layer.images.down,
              {slider.x, slider.y, profile.fireInterval * slider.width / kMaxFireInterval,
               slider.height});
}

} // namespace orbo
