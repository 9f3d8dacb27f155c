#pragma once
// One paint of the main window: the page's normal image, its hover and press layer, the common
// controls' looks, then the texts.

#include "base/UiLanguage.h"
#include "platform/Canvas.h"
#include "ui/pages/PageSnapshot.h"
#include "ui/render/ImageSet.h"
#include "ui/skin/Skin.h"

#include <string>

namespace orbo {

// The record button's label, which follows the recording.
std::string recordButtonText(UiLanguage language, bool recording);

ImageSet pageImages(const std::string& skinsDir, SkinPage page);

void paintPage(Canvas& canvas, const PageSnapshot& paint);

// The hovered entry of a page, from the down image while the button is down, else from the over
// image: the first layer of every page's state.
void paintHoveredEntry(Canvas& canvas, const ImageSet& images, std::span<const LayoutEntry> layout,
                       int hotId, bool mouseDown);

// Text in an entry: centred, or left-placed 5 pixels in; vertically centred either way.
enum class TextPlacement { Centred, Left };
inline constexpr int LEFT_TEXT_INDENT = 5; // from the entry's left edge
void drawEntryText(Canvas& canvas, const LayoutEntry& entry, const std::string& text,
                   const FontSpec& font, TextPlacement placement, Rgb colour = {255, 255, 255});

} // namespace orbo
