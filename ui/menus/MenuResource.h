#pragma once
// Popup menus as the program ships them, one per UI language.

#include "app/UiLanguage.h"

#include <string>
#include <vector>

namespace orbo {

// One item of a menu resource: a command (id > 0), a separator (id 0) or a submenu (id -1).
struct MenuResource {
    std::string text;
    int id = 0;
    std::vector<MenuResource> children;
};

inline constexpr int CMD_EXIT_DRIVER = 32800;
inline constexpr int CMD_SHOW_WINDOW = 32801;
inline constexpr int CMD_PROGRAM_PROFILES = 32820;
inline constexpr int CMD_ABOUT = 0x10;
inline constexpr int CMD_MINIMISE = 0xF020;
inline constexpr int CMD_CLOSE = 0xF060;
// The event menu's commands. Each insert group runs left, right, middle button, each Down then Up.
inline constexpr int CMD_ADD_FORWARD_FIRST = 32802;
inline constexpr int CMD_ADD_BACKWARD_FIRST = 32809;
inline constexpr int CMD_MODIFY_DELAY = 32780;
inline constexpr int CMD_DELETE_EVENT = 32781;

// The notification-area menu: one popup holding "Show Window", "Program Profiles…" and
// "Exit Driver".
MenuResource trayMenuResource(UiLanguage language);

// The macro page's event menu: one popup holding the two insert groups, "Modify Delay" and
// "Delete".
MenuResource eventMenuResource(UiLanguage language);

// The window menu that stands in for the system menu: minimise, close, the program profiles and
// about. The program profiles item is in the UI language.
MenuResource windowMenuResource(UiLanguage language);

} // namespace orbo
