#include "platform/sim/QuietPlatform.h"

namespace orbo::sim {

// The layout files are the saved files, as one folder holds both in a test.
QuietPlatform::QuietPlatform()
    : Platform{.files = quietFiles,
               .layoutFiles = quietFiles,
               .dialogs = quietDialogs,
               .images = quietImages,
               .hid = noMouse,
               .settings = quietSettings,
               .repaint = quietRepaint,
               .shell = quietShell,
               .threadPriority = quietPriority,
               .window = quietWindow,
               .tray = quietTray,
               .menus = quietMenus,
               .power = quietPower,
               .instance = quietInstance,
               .popups = quietPopups,
               .keyboard = quietKeyboard,
               .programs = quietPrograms} {}

} // namespace orbo::sim
