#include "ui/pages/PagePainter.h"

#include "macros/MacroRecord.h"
#include "platform/ListControls.h"
#include "ui/pages/PageFonts.h"
#include "ui/pages/PageHits.h"
#include "ui/pages/SettingsPainter.h"
#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/ColourEntries.h"
#include "ui/skin/MainEntries.h"

#include <optional>

namespace orbo {
namespace {

void paintCommonControls(Canvas& canvas, const ImageSet& images, const PageSnapshot& paint) {
    using namespace mainEntry;
    const auto& layout = paint.skin.mainLayout;
    const int currentTab = TAB_MAIN + static_cast<int>(paint.state.currentPage.load());
    for (int i = 0; i <= COMMON_LAST; ++i) {
        const Rect rect = layout[i].rect();
        if (i == configSelector(paint.currentConfig))
            copyPatch(canvas, images.down, rect);
        else if (i == paint.state.mainHotId)
            copyPatch(canvas, paint.state.mouseDown == 1 ? images.down : images.over, rect);
        else if (i == currentTab)
            copyPatch(canvas, images.down, rect);
        else if (i == languageSelector(paint.uiLanguage))
            copyPatch(canvas, images.down, rect);
    }
}

void paintMainTexts(Canvas& canvas, const PageSnapshot& paint) {
    using namespace mainEntry;
    const auto& layout = paint.skin.mainLayout;
    const FontSpec* font = &uiFont(paint.uiLanguage);
    for (int k = 0; k <= TEXTS_LAST; ++k) {
        if (k == SMALL_TEXT_FIRST)
            font = &smallTextFont(paint.uiLanguage);
        if (k >= SLOT_BOX_FIRST && k <= SLOT_BOX_LAST)
            drawEntryText(canvas, layout[k], paint.slotNames[k - SLOT_BOX_FIRST], *font,
                          TextPlacement::Left);
        else
            drawEntryText(canvas, layout[k], layout[k].text, *font, TextPlacement::Centred);
    }
}

std::string advancedText(const PageSnapshot& paint, int entry) {
    if (entry == MACRO_RECORD)
        return recordButtonText(paint.uiLanguage, paint.recording);
    if (entry == advancedEntry::FIRE_INTERVAL_TEXT)
        return std::to_string(paint.profile.fireInterval) + "ms";
    return paint.skin.advancedLayout[entry].text;
}

// The colour page shows the resolution of the active DPI level in its DPI text.
std::string colourText(const PageSnapshot& paint, int entry) {
    if (entry == colourEntry::DPI_TEXT)
        return std::to_string(dpiStepValue(paint.profile.dpiStep[paint.profile.dpiLevel]));
    return paint.skin.colourLayout[entry].text;
}

void paintOtherPageTexts(Canvas& canvas, const PageSnapshot& paint) {
    const FontSpec& font = uiFont(paint.uiLanguage);
    for (int k = 0; k <= mainEntry::COMMON_TEXTS_LAST; ++k)
        drawEntryText(canvas, paint.skin.mainLayout[k], paint.skin.mainLayout[k].text, font,
                      TextPlacement::Centred);
    if (paint.state.currentPage == SkinPage::Advanced) {
        for (int e = 0; e < advancedEntry::TEXTS; ++e)
            drawEntryText(canvas, paint.skin.advancedLayout[e], advancedText(paint, e), font,
                          TextPlacement::Centred);
    } else {
        for (int e = 0; e < colourEntry::TEXTS; ++e)
            drawEntryText(canvas, paint.skin.colourLayout[e], colourText(paint, e), font,
                          TextPlacement::Centred);
    }
}

// The skin's hover edge colour, a ring two pixels wide just outside the control.
const Rgb FOCUS_RING{255, 176, 0};

std::optional<Rect> childRect(const Skin& skin, ChildControl control) {
    switch (control) {
    case ChildControl::RepeatBox:
        return skin.repeatBoxRect;
    case ChildControl::NameBox:
        return skin.nameBoxRect;
    case ChildControl::MacroList:
        return skin.macroListRect;
    case ChildControl::EventList:
        return skin.eventListRect;
    }
    // Reached when the focus id, cast to ChildControl, matches none of its values; no ring is
    // drawn then.
    return std::nullopt;
}

// The focused control's rectangle on the page shown; a child control's ring goes round it.
std::optional<Rect> focusedRect(const PageSnapshot& paint) {
    const FocusStop focus = paint.state.focus;
    const SkinPage page = paint.state.currentPage;
    if (focus.layer == FocusLayer::Child)
        return page == SkinPage::Advanced
                   ? childRect(paint.skin, static_cast<ChildControl>(focus.id))
                   : std::nullopt;
    std::span<const LayoutEntry> layout;
    if (focus.layer == FocusLayer::Main &&
        (focus.id <= mainEntry::COMMON_LAST || page == SkinPage::Main))
        layout = paint.skin.mainLayout;
    else if (focus.layer == FocusLayer::Advanced && page == SkinPage::Advanced)
        layout = paint.skin.advancedLayout;
    else if (focus.layer == FocusLayer::Colour && page == SkinPage::Colour)
        layout = paint.skin.colourLayout;
    if (focus.id < 0 || focus.id >= static_cast<int>(layout.size()))
        return std::nullopt;
    return layout[focus.id].rect();
}

void paintFocusRing(Canvas& canvas, const PageSnapshot& paint) {
    if (!paint.state.focusVisible)
        return;
    const std::optional<Rect> rect = focusedRect(paint);
    if (!rect || rect->empty())
        return;
    for (int grow : {1, 2}) {
        const Rect ring{rect->x - grow, rect->y - grow, rect->width + 2 * grow,
                        rect->height + 2 * grow};
        canvas.frameRect(ring, FOCUS_RING, FOCUS_RING);
    }
}

} // namespace

std::string recordButtonText(UiLanguage language, bool recording) {
    return std::string(
        (recording ? TextPair{"Stop", "停止"} : TextPair{"Record", "記録"}).in(language));
}

ImageSet pageImages(const std::string& skinsDir, SkinPage page) {
    switch (page) {
    case SkinPage::Advanced:
        return ImageSet::in(skinsDir, ADVANCED_PAGE_IMAGES);
    case SkinPage::Colour:
        return ImageSet::in(skinsDir, COLOUR_PAGE_IMAGES);
    // Leaves the switch for the return below, which also gives any other value the main page's
    // images.
    case SkinPage::Main:
        break;
    }
    return ImageSet::in(skinsDir, MAIN_PAGE_IMAGES);
}

void paintHoveredEntry(Canvas& canvas, const ImageSet& images, std::span<const LayoutEntry> layout,
                       int hotId, bool mouseDown) {
    // An id outside the layout paints nothing, so callers can pass the hot id without testing it
    // first.
    if (hotId < 0 || hotId >= static_cast<int>(layout.size()))
        return;
    copyPatch(canvas, mouseDown ? images.down : images.over, layout[hotId].rect());
}

void drawEntryText(Canvas& canvas, const LayoutEntry& entry, const std::string& text,
                   const FontSpec& font, TextPlacement placement, Rgb colour) {
    const Size extent = canvas.textExtent(text, font);
    const int x = placement == TextPlacement::Left ? entry.x + LEFT_TEXT_INDENT
                                                   : entry.x + (entry.width - extent.width) / 2;
    const int y = entry.y + (entry.height - extent.height) / 2;
    canvas.drawText({x, y}, text, font, colour);
}

void paintPage(Canvas& canvas, const PageSnapshot& paint) {
    const SkinPage page = paint.state.currentPage;
    const ImageSet images = pageImages(paint.skinsDir, page);
    const bool down = paint.state.mouseDown == 1;
    drawNormal(canvas, images, paint.windowSize);

    switch (page) {
    case SkinPage::Main:
        paintMainPageState({canvas, images, paint.skin.mainLayout, paint.state.mainHotId, down},
                           paint.profile, paint.openPickerSlot);
        break;
    case SkinPage::Advanced: {
        const auto& layout = paint.skin.advancedLayout;
        paintAdvancedPageState({canvas, images, layout, paint.state.advHotId, down}, paint.profile);
        if (paint.recording)
            copyPatch(canvas, images.down, layout[MACRO_RECORD].rect());
        if (paint.selectedMacroMode & MacroModeHold)
            copyPatch(canvas, images.down, layout[MACRO_HOLD_TOGGLE].rect());
        if (paint.selectedMacroMode & MacroModeRepeatCount)
            copyPatch(canvas, images.down, layout[MACRO_REPEAT_TOGGLE].rect());
        break;
    }
    case SkinPage::Colour:
        paintColourPageState({canvas, images, paint.skin.colourLayout, paint.state.colourHotId, down},
                             paint.profile, paint.preview, paint.skinsDir);
        break;
    }

    paintCommonControls(canvas, images, paint);
    if (page == SkinPage::Main)
        paintMainTexts(canvas, paint);
    else
        paintOtherPageTexts(canvas, paint);
    paintFocusRing(canvas, paint);
}

} // namespace orbo
