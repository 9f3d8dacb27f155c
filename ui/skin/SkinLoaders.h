#pragma once
// The four loaders of the layout files. Each reads its file from the folder of the current UI
// language and overwrites its tables completely.

#include "base/UiLanguage.h"
#include "ui/skin/Skin.h"
#include "ui/skin/SkinEntry.h"

#include <string>

namespace orbo {

struct SkinSource {
    SkinReader& reader;
    std::string skinsDir;
    UiLanguage language = UiLanguage::English;
};

// Coordinates and sizes of the layout files are read within ±this, the range of a screen.
inline constexpr int SKIN_COORDINATE_LIMIT = 32767;

void loadMainSkin(const SkinSource& source, Skin& skin);
void loadAdvancedSkin(const SkinSource& source, Skin& skin);
void loadColourSkin(const SkinSource& source, Skin& skin);
void loadWarningSkin(const SkinSource& source, Skin& skin);

} // namespace orbo
