#pragma once
// The seam between the system's own code and the machine it runs on. Each member is one family
// of operations; a backend (platform/qt + platform/linux, or tests/doubles in tests) supplies them.
// Members a caller does not need may stay null in a test.

namespace orbo {

class ProfileFiles;
class Dialogs;
class Images;
class HidAccess;
class SystemSettings;
class RepaintRequester;
class Shell;
class ThreadPriority;
class WindowHost;
class Tray;
class PopupMenus;
class PowerEvents;
class SingleInstance;
class PopupWindows;
class KeyboardCapture;
class ProgramProfiles;

struct Platform {
    ProfileFiles* files = nullptr;
    // The skin's layout files, which are only read; without it they are read through `files`.
    ProfileFiles* layoutFiles = nullptr;
    Dialogs* dialogs = nullptr;
    Images* images = nullptr;
    HidAccess* hid = nullptr;
    SystemSettings* settings = nullptr;
    RepaintRequester* repaint = nullptr;
    Shell* shell = nullptr;
    ThreadPriority* threadPriority = nullptr;
    WindowHost* window = nullptr;
    Tray* tray = nullptr;
    PopupMenus* menus = nullptr;
    PowerEvents* power = nullptr;
    SingleInstance* instance = nullptr;
    PopupWindows* popups = nullptr;
    KeyboardCapture* keyboard = nullptr;
    ProgramProfiles* programs = nullptr;
};

} // namespace orbo
