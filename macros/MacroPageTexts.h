#pragma once
// The macro page's messages, English first; "Overflow!!!" exists in English only.

#include "app/UiLanguage.h"

#include <string_view>

namespace orbo {

inline constexpr TextPair MACRO_SET_FULL{"The number is exceeded", "数を超えています"};
inline constexpr TextPair MACRO_NAME_EMPTY{"Please enter a name", "名前を入力してください"};
inline constexpr TextPair MACRO_NAME_TAKEN{"Repeat name", "重複した名前"};
inline constexpr TextPair MACRO_CONFIRM_DELETE{"Make sure to delete?", "削除してもよろしいですか?"};
inline constexpr TextPair MACRO_SELECT_FIRST{"Select item first", "最初に項目を選択"};
// Where the desktop keeps its keyboard to itself (another program holds it, or a Wayland session).
inline constexpr TextPair MACRO_CAPTURE_REFUSED{
    "Keys typed in other windows cannot be recorded here; this recording takes only the keys "
    "typed in this window.",
    "ここでは他のウィンドウで入力したキーを記録できません。この記録はこのウィンドウで入力したキーだけを取り込みます。"};
// After the file's name, for a file chosen for loading that has no macros to load.
inline constexpr TextPair MACRO_FILE_WITHOUT_MACROS{
    "This file holds no macros; nothing was loaded.",
    "このファイルにはマクロがありません。何も読み込みませんでした。"};
// After the file's name, when SAVE is to write over one of the program's own macro files.
inline constexpr TextPair MACRO_FILE_IS_OWN{
    "This is one of the program's own macro files: it holds the macros last applied, and every "
    "Apply writes it again. Replace it with the macros shown?",
    "これはプログラム自身のマクロファイルです。最後に適用したマクロが入っており、適用のたびに書き直"
    "さ"
    "れます。表示中のマクロで置き換えますか?"};
inline constexpr std::string_view EVENT_OVERFLOW = "Overflow!!!";

inline constexpr std::string_view MACRO_FILE_FILTER = "All Files(*.dat)|*.dat||";
inline constexpr std::string_view MACRO_FILE_EXTENSION = "dat";

} // namespace orbo
