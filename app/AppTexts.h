#pragma once
// Texts of the application shell.

#include "app/UiLanguage.h"

#include <string_view>

namespace orbo {

inline constexpr std::string_view MAIN_WINDOW_TITLE = "KALVORN N6 MACRO Gaming Mouse";
inline constexpr std::string_view ABOUT_TITLE = "About ORBO_GMouse";
inline constexpr std::string_view ABOUT_TEXT = "ORBO_GMouse Version 1.0";
inline constexpr TextPair MOUSE_ABSENT{"Please plug-in【KALVORN N6 MACRO Gaming Mouse】USB Mouse",
                                       "マウスを接続してください"};
// Followed by the paths of the files that could not be written, one a line.
inline constexpr TextPair SAVE_FAILED{"The settings could not be saved to:\n",
                                      "設定を保存できませんでした:\n"};
// Followed by the paths of the main window's images that could not be read, one a line.
inline constexpr TextPair IMAGES_MISSING{"These skin images cannot be read:\n",
                                         "スキン画像を読み込めません:\n"};
// Shown with the address when the desktop has no way to open web pages, so it can be copied.
inline constexpr TextPair NO_BROWSER{"No web browser could be started. The address is:",
                                     "ブラウザを起動できませんでした。アドレス："};
// The mouse is there, but the device rule that lets the logged-in user open it is not in place.
inline constexpr TextPair MOUSE_NO_ACCESS{
    "The【KALVORN N6 MACRO Gaming Mouse】USB Mouse is plugged in, but this user may not open it. "
    "Install the program's device rule: copy 70-orbo-gmouse.rules to /etc/udev/rules.d/ (the "
    "package puts it in place itself), run \"sudo udevadm control --reload && sudo udevadm "
    "trigger\", then start the program again.",
    "【KALVORN N6 MACRO Gaming Mouse】は接続されていますが、このユーザーには開く権限がありません。"
    "デバイスのルール 70-orbo-gmouse.rules を /etc/udev/rules.d/ にコピーし（パッケージでは自動で"
    "入ります）、「sudo udevadm control --reload && sudo udevadm trigger」を実行してから、"
    "プログラムを起動し直してください。"};
// The notification-area icon's identifier; notifications for any other are not ours.
inline constexpr int TRAY_ICON_ID = 153;

} // namespace orbo
