/*
 * Builds the tray, event and window menus as trees of nested items, returned by value so that each
 * caller gets a tree of its own. For the tray and event menus the public functions pick a builder
 * by language and call it; the window menu is one tree in which a single text varies. Both
 * languages use the same command ids in the same order, so a chosen command means the same
 * whichever language is shown. COrboMenu flattens such a tree into its records.
 */
#include "ui/menus/MenuResource.h"

namespace orbo {

namespace {

// Shared by the tray and window menus, so the item reads the same in both. The string is copied
// out before the temporary pair is gone.
std::string programProfilesText(UiLanguage language) {
    return std::string(TextPair{"Program Profiles…", "プログラムプロファイル…"}.in(language));
}

// The outer item is the popup itself and its children are the lines shown. COrboMenu::load turns
// it into record 0 and the three commands into records 1 to 3 with parent 0.
MenuResource englishTrayMenu() {
    return {"Tray",
            -1,
            {{"Show Window", CMD_SHOW_WINDOW, {}},
             {programProfilesText(UiLanguage::English), CMD_PROGRAM_PROFILES, {}},
             {"Exit Driver", CMD_EXIT_DRIVER, {}}}};
}

// The trailing blanks of the second-language item widen its popup; they are part of the text.
MenuResource secondTrayMenu() {
    // COrboMenu::measureItem allows 8 pixels per UTF-16 unit, blanks included: 8 characters and 4
    // blanks ask for at least 96 pixels.
    return {"Tray",
            -1,
            {{"ウィンドウを開く    ", CMD_SHOW_WINDOW, {}},
             {programProfilesText(UiLanguage::Second), CMD_PROGRAM_PROFILES, {}},
             {"終了", CMD_EXIT_DRIVER, {}}}};
}

// Trailing blanks are part of the texts: they widen the popups that hold them.
MenuResource englishEventMenu() {
    // A command is its group's first id plus twice the button's place plus 1 for Up. Right Up is 2
    // * 1 + 1 = 3, so 32805 forward and 32812 backward. Forward takes 32802 to 32807 and backward
    // 32809 to 32814; a further button would make the groups overlap.
    return {
        "Edit",
        -1,
        {
            {"Add Forward",
             -1,
             {
                 {"Left Button",
                  -1,
                  {{"Down ", CMD_ADD_FORWARD_FIRST + 0, {}},
                   {"Up", CMD_ADD_FORWARD_FIRST + 1, {}}}},
                 {"Right Button",
                  -1,
                  {{"Down", CMD_ADD_FORWARD_FIRST + 2, {}}, {"Up", CMD_ADD_FORWARD_FIRST + 3, {}}}},
                 {"Mid Button",
                  -1,
                  {{"Down", CMD_ADD_FORWARD_FIRST + 4, {}}, {"Up", CMD_ADD_FORWARD_FIRST + 5, {}}}},
             }},
            {"Add Backward",
             -1,
             {
                 {"Left Button",
                  -1,
                  {{"Down ", CMD_ADD_BACKWARD_FIRST + 0, {}},
                   {"Up", CMD_ADD_BACKWARD_FIRST + 1, {}}}},
                 {"Right Button",
                  -1,
                  {{"Down", CMD_ADD_BACKWARD_FIRST + 2, {}},
                   {"Up", CMD_ADD_BACKWARD_FIRST + 3, {}}}},
                 {"Mid Button",
                  -1,
                  {{"Down", CMD_ADD_BACKWARD_FIRST + 4, {}},
                   {"Up", CMD_ADD_BACKWARD_FIRST + 5, {}}}},
             }},
            {"Modify Delay", CMD_MODIFY_DELAY, {}},
            {"Delete", CMD_DELETE_EVENT, {}},
        }};
}

// Must keep the offsets of the English tree, since only the id tells which button and direction
// was chosen. The blanks differ from item to item but do not reach the names, because
// COrboMenu::itemName cuts them off.
MenuResource secondEventMenu() {
    return {"Edit",
            -1,
            {
                {"項目前に差し込む       ",
                 -1,
                 {
                     {"左ボタン",
                      -1,
                      {{"下へ   ", CMD_ADD_FORWARD_FIRST + 0, {}},
                       {"上へ ", CMD_ADD_FORWARD_FIRST + 1, {}}}},
                     {"右ボタン ",
                      -1,
                      {{"下へ  ", CMD_ADD_FORWARD_FIRST + 2, {}},
                       {"上へ ", CMD_ADD_FORWARD_FIRST + 3, {}}}},
                     {"ホイールボタン      ",
                      -1,
                      {{"下へ  ", CMD_ADD_FORWARD_FIRST + 4, {}},
                       {"上へ ", CMD_ADD_FORWARD_FIRST + 5, {}}}},
                 }},
                {"項目後に差し込む ",
                 -1,
                 {
                     {"左ボタン",
                      -1,
                      {{"下へ  ", CMD_ADD_BACKWARD_FIRST + 0, {}},
                       {"上へ ", CMD_ADD_BACKWARD_FIRST + 1, {}}}},
                     {"右ボタン ",
                      -1,
                      {{"下へ ", CMD_ADD_BACKWARD_FIRST + 2, {}},
                       {"上へ ", CMD_ADD_BACKWARD_FIRST + 3, {}}}},
                     {"ホイールボタン      ",
                      -1,
                      {{"下へ ", CMD_ADD_BACKWARD_FIRST + 4, {}},
                       {"上へ ", CMD_ADD_BACKWARD_FIRST + 5, {}}}},
                 }},
                {"ディレイの修正", CMD_MODIFY_DELAY, {}},
                {"削除", CMD_DELETE_EVENT, {}},
            }};
}

// Each language's menu is built only when it is asked for.
using MenuBuilder = MenuResource (*)();

} // namespace

// The pair holds functions, not menus: `in` selects one and the last parentheses call it.
MenuResource trayMenuResource(UiLanguage language) {
    return LanguagePair<MenuBuilder>{englishTrayMenu, secondTrayMenu}.in(language)();
}

// Works like trayMenuResource; the returned root is the popup, with the insert groups nested two
// levels deep below it.
MenuResource eventMenuResource(UiLanguage language) {
    return LanguagePair<MenuBuilder>{englishEventMenu, secondEventMenu}.in(language)();
}

// Only the program profiles text follows `language`; the other texts are the same in both.
MenuResource windowMenuResource(UiLanguage language) {
    // The item with id 0 is the separator: COrboMenu gives it a height of 1 and draws a line in
    // place of text. The id alone decides this, so no command here may use 0.
    return {"Window",
            -1,
            {{"Minimize", CMD_MINIMISE, {}},
             {"Close", CMD_CLOSE, {}},
             {programProfilesText(language), CMD_PROGRAM_PROFILES, {}},
             {"", 0, {}},
             {"About ORBO_GMouse...", CMD_ABOUT, {}}}};
}

} // namespace orbo
