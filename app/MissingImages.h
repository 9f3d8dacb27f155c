#pragma once
// Telling the user at start-up which of the main window's skin images cannot be read: without
// them the window shows as a plain placeholder, which would otherwise look like a fault of the
// program rather than of the skin folder.

#include <string>

namespace orbo {

class Dialogs;
class Images;

// One message box listing the unreadable images; none when all can be read.
void tellMissingMainImages(Images& images, Dialogs& dialogs, const std::string& skinsDir,
                           bool english);

} // namespace orbo
