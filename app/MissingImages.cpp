/*
 * Gathers the paths of the main window's unreadable images, adds the popup images whose size
 * cannot be read, and shows them all in one message.
 */
#include "app/MissingImages.h"

#include "app/AppTexts.h"
#include "platform/Dialogs.h"
#include "ui/render/MainRegions.h"
#include "ui/render/SkinImages.h"

namespace orbo {

void tellMissingSkinImages(Images& images, Dialogs& dialogs, const std::string& skinsDir,
                           const MainRegions& regions, UiLanguage language) {
    std::vector<std::string> missing = unreadableMainImages(images, skinsDir, regions);
    for (const std::string_view name : POPUP_IMAGES)
        if (std::string path = skinImagePath(skinsDir, name); !images.imageSize(path))
            missing.push_back(std::move(path));
    if (missing.empty())
        return;
    std::string text(IMAGES_MISSING.in(language));
    for (const std::string& path : missing)
        text += path + "\n";
    // Drops the line break after the last path; the list is not empty here, so there is one to
    // drop.
    text.pop_back();
    dialogs.tellFailure(text);
}

} // namespace orbo
