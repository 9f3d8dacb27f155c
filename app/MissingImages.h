#pragma once
// Telling the user at start-up which of the skin images cannot be read: without them the main
// window shows as a plain placeholder and a popup as a bare rectangle, which would otherwise look
// like a fault of the program rather than of the skin folder.

#include "app/UiLanguage.h"
#include "ui/render/MainRegions.h"

#include <string>

namespace orbo {

class Dialogs;
class Images;
struct Skin;

// One message box listing the unreadable images of the main window and of the popups (the
// function pickers and the warning); none when all can be read. The main mask is as the
// window's regions found it (too small for the page's controls counts as unreadable).
void tellMissingSkinImages(Images& images, Dialogs& dialogs, const std::string& skinsDir,
                           const MainRegions& regions, UiLanguage language);

} // namespace orbo
