#include "app/MissingImages.h"

#include "app/AppTexts.h"
#include "platform/Dialogs.h"
#include "ui/render/MainRegions.h"

namespace orbo {

void tellMissingMainImages(Images& images, Dialogs& dialogs, const std::string& skinsDir,
                           bool english) {
    const std::vector<std::string> missing = unreadableMainImages(images, skinsDir);
    if (missing.empty())
        return;
    std::string text(english ? IMAGES_MISSING_ENGLISH : IMAGES_MISSING_SECOND);
    for (const std::string& path : missing)
        text += path + "\n";
    text.pop_back();
    dialogs.messageBox(text, MessageBoxStyle::Ok);
}

} // namespace orbo
