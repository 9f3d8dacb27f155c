#pragma once
// Texts of the application shell.

#include <string_view>

namespace orbo {

inline constexpr std::string_view MAIN_WINDOW_TITLE = "KALVORN N6 MACRO Gaming Mouse";
inline constexpr std::string_view ABOUT_TITLE = "About ORBO_GMouse";
inline constexpr std::string_view ABOUT_TEXT = "ORBO_GMouse Version 1.0";
inline constexpr std::string_view MOUSE_ABSENT_ENGLISH =
    "Please plug-in【KALVORN N6 MACRO Gaming Mouse】USB Mouse";
inline constexpr std::string_view MOUSE_ABSENT_SECOND = "マウスを接続してください";
// The notification-area icon's identifier; notifications for any other are not ours.
inline constexpr int TRAY_ICON_ID = 153;

} // namespace orbo
