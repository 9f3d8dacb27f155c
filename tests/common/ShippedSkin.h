/*
 * Building a ShippedSkin reads the main, colour, advanced and warning parts from the shipped tree
 * into one Skin, with real file access but recorded dialogs. The free functions give the folder
 * and tell whether the English main skin file is there; they check no other file or language.
 */
#pragma once
// The default skin as the build lays it into the shipped tree, read through the real readers.

#include "platform/linux/IniFileStore.h"
#include "platform/sim/RecordingDialogs.h"
#include "ui/skin/SkinFiles.h"
#include "ui/skin/SkinLoaders.h"

#include <filesystem>
#include <string>

namespace orbo::test {

inline std::string shippedSkinsDir() {
    return std::string(ORBO_SHIPPED_DIR) + "/skins";
}

inline bool shippedSkinPresent() {
    return std::filesystem::exists(skinIniDir(shippedSkinsDir(), UiLanguage::English) +
                                   std::string(SKIN_FILES.english.main));
}

struct ShippedSkin {
    IniFileStore files;
    sim::RecordingDialogs dialogs;
    // The shutdown callback only adds one here, so a test can go on and look at the count.
    int shutdowns = 0;
    Skin skin;

    explicit ShippedSkin(UiLanguage language) {
        SkinReader reader{files, dialogs, [this](const std::string&) { ++shutdowns; }};
        const SkinSource source{reader, shippedSkinsDir(), language};
        loadMainSkin(source, skin);
        loadColourSkin(source, skin);
        loadAdvancedSkin(source, skin);
        loadWarningSkin(source, skin);
    }
};

} // namespace orbo::test
