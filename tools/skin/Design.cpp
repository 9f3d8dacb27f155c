/*
 * Describes the default skin as data: three window pages, a warning dialog and the names of the
 * functions, with texts in two languages. Each page builds a table of numbered entries, fills it
 * with unused ones and overwrites those it needs, so an entry's place in a BUTTONPOS table is its
 * number. windowPage() then adds the outline and panels the three pages share. The main page holds
 * the common controls in its own table, while the other two number their entries differently and
 * borrow them. defaultDesign() puts it all together once and hands out the same object afterwards.
 */
#include "tools/skin/Design.h"

#include <string>

namespace orbo::skin {
namespace {

// The last member starts at its default; colourPage() sets the colour of its chips afterwards.
// Without a text the entry is empty in both languages.
Entry entry(int number, std::string label, Rect rect, Look look,
            LanguagePair<std::string> text = {}) {
    return {number, std::move(label), rect, look, std::move(text), {}};
}

// Keeps its number but has an empty rectangle, so gaps in the numbering do not shift the entries
// after them.
Entry unused(int number) {
    return entry(number, "unused", {}, Look::Unused);
}

std::string n(int value) {
    return std::to_string(value);
}

// Common controls, shown on every page: entries 0..19 of the main layout.
void addCommonControls(std::vector<Entry>& e) {
    // The vector must already hold 20 entries or more: indexing neither grows it nor checks the
    // range.
    e[0] = entry(0, "save", {480, 552, 80, 30}, Look::Button, {"SAVE", "保存"});
    e[1] = entry(1, "logo", {34, 12, 196, 38}, Look::Logo, {"N6 MACRO", "N6 MACRO"});
    e[2] = entry(2, "ok", {660, 552, 80, 30}, Look::Button, {"OK", "OK"});
    e[3] = entry(3, "apply", {570, 552, 80, 30}, Look::Button, {"APPLY", "適用"});
    // Five rows 40 apart, from y = 84 to 244; the last ends at 276, above the import button at
    // 300.
    for (int i = 0; i < 5; ++i)
        e[4 + i] = entry(4 + i, "profile" + n(i + 1), {24, 84 + 40 * i, 136, 32}, Look::Button,
                         {"PROFILE " + n(i + 1), "設定 " + n(i + 1)});
    e[9] = entry(9, "tab_main", {250, 18, 112, 34}, Look::Tab, {"BUTTONS", "ボタン"});
    e[10] = entry(10, "tab_advanced", {366, 18, 112, 34}, Look::Tab, {"MACROS", "マクロ"});
    e[11] = entry(11, "tab_colour", {482, 18, 112, 34}, Look::Tab, {"LIGHTING", "ライト"});
    e[12] = entry(12, "minimise", {706, 20, 28, 26}, Look::WindowButton, {"_", "_"});
    e[13] = entry(13, "hide", {738, 20, 28, 26}, Look::WindowButton, {"X", "X"});
    e[14] = entry(14, "import", {24, 300, 136, 30}, Look::Button, {"IMPORT", "読み込み"});
    e[15] = entry(15, "export", {24, 336, 136, 30}, Look::Button, {"EXPORT", "書き出し"});
    e[16] = entry(16, "reset", {24, 372, 136, 30}, Look::Button, {"RESET", "初期化"});
    e[17] = entry(17, "lang_jp", {602, 22, 46, 24}, Look::Button, {"JP", "日本語"});
    e[18] = entry(18, "lang_en", {652, 22, 46, 24}, Look::Button, {"EN", "EN"});
    e[19] = entry(19, "website", {24, 420, 136, 30}, Look::Button, {"WEBSITE", "ホームページ"});
}

// The common controls alone, for the pages other than the main one.
std::vector<Entry> commonControls() {
    std::vector<Entry> e(20);
    addCommonControls(e);
    return e;
}

// The program labels the web page's control on the main page only; another page carries its
// label as a text of its own layout, at the control's place.
Entry websiteLabel(int number) {
    // Copied from the control itself, so the label follows when the button is moved or its text
    // changes.
    Entry label = commonControls()[19];
    label.number = number;
    label.label = "website_label";
    label.look = Look::Text;
    return label;
}

// The irregular outline of the main window, shared by its three pages.
std::vector<Point> mainOutline() {
    // Clockwise from the left end of the top left corner, in window coordinates with y downwards.
    // The first point is not repeated at the end. All points must stay within the 800 by 600 that
    // windowPage() gives as the size.
    return {{0, 40},   {40, 0},    {226, 0},   {240, 8},   {600, 8},   {614, 0},   {760, 0},
            {800, 40}, {800, 520}, {786, 534}, {786, 588}, {774, 600}, {460, 600}, {448, 588},
            {60, 588}, {0, 528},   {0, 470},   {8, 462},   {8, 140},   {0, 132}};
}

// The panels every page shares, the profile column and the bar of the bottom buttons, then the
// page's own.
std::vector<Entry> withChrome(std::vector<Rect> pagePanels) {
    // Taken by value and put in front, so the two shared panels precede the page's own in the
    // list. Panels all carry number 0 and are told apart by their rectangles only.
    pagePanels.insert(pagePanels.begin(), {{16, 72, 152, 390}, {470, 544, 280, 46}});
    std::vector<Entry> panels;
    for (const Rect& r : pagePanels)
        panels.push_back(entry(0, "panel", r, Look::Panel));
    return panels;
}

// Borrowed entries are controls shown on the page without belonging to its sections. The main page
// leaves them out, as its own section starts with them.
Surface windowPage(std::vector<Section> sections, std::vector<Rect> pagePanels,
                   std::vector<Entry> borrowed = {}) {
    return {std::move(sections), {800, 600}, mainOutline(), withChrome(std::move(pagePanels)),
            std::move(borrowed)};
}

// Numbers in use: 0 to 19 common controls, 20 to 26 function boxes, 27 to 33 titles and wheel
// modes, 34 to 40 slot names, 41 to 46 swatches, 47 to 52 check boxes, 53 to 58 scale texts, 60 to
// 65 radio buttons, 66 to 137 DPI cells and 138 to 144 slot lights. 59 and 145 to 149 are free. A
// new control should take a free number, as overlapping ranges silently overwrite each other.
Surface mainPage() {
    std::vector<Entry> e(150);
    // Has to come before the real entries, which it would otherwise wipe out.
    for (int k = 0; k < 150; ++k)
        e[k] = unused(k);
    addCommonControls(e);

    static const LanguagePair<std::string> slotNames[] = {
        {"LEFT", "左ボタン"},       {"RIGHT", "右ボタン"},     {"WHEEL", "ホイール"},
        {"SIDE FRONT", "サイド前"}, {"SIDE REAR", "サイド後"}, {"TOP FRONT", "トップ前"},
        {"TOP REAR", "トップ後"}};
    e[27] = entry(27, "buttons_title", {184, 68, 280, 20}, Look::Heading,
                  {"BUTTON ASSIGNMENT", "ボタン割り当て"});
    // One row per slot, from y = 96 to 336. The slot's name and its light share one rectangle, so
    // they must be moved together.
    for (int i = 0; i < 7; ++i) {
        const int y = 96 + 40 * i;
        e[20 + i] = entry(20 + i, "function" + n(i), {284, y, 180, 30}, Look::FunctionBox);
        e[34 + i] = entry(34 + i, "slot_name" + n(i), {184, y, 96, 30}, Look::Text, slotNames[i]);
        e[138 + i] = entry(138 + i, "slot_light" + n(i), {184, y, 96, 30}, Look::SlotLabel);
    }

    e[29] = entry(29, "wheel_title", {184, 388, 280, 20}, Look::Heading, {"WHEEL", "ホイール"});
    e[32] = entry(32, "wheel0", {184, 414, 136, 30}, Look::Button, {"MODE 1", "モード 1"});
    e[33] = entry(33, "wheel1", {328, 414, 136, 30}, Look::Button, {"MODE 2", "モード 2"});

    e[28] = entry(28, "dpi_title", {484, 68, 292, 20}, Look::Heading, {"DPI LEVELS", "DPI レベル"});
    e[30] = entry(30, "dpi_columns", {568, 92, 203, 18}, Look::Text, {"RESOLUTION", "解像度"});
    // Read in pairs with the values below: step 1 is marked 400, step 11 is marked 4800. Only
    // every second column has a mark, as a mark is as wide as two columns.
    static const int scaleSteps[] = {1, 3, 5, 7, 9, 11};
    static const char* scaleValues[] = {"400", "800", "1200", "2000", "3200", "4800"};
    for (int i = 0; i < 6; ++i) {
        const int y = 114 + 40 * i;
        e[60 + i] = entry(60 + i, "active" + n(i), {484, y, 24, 28}, Look::Radio);
        e[47 + i] = entry(47 + i, "enable" + n(i), {512, y, 24, 28}, Look::CheckBox);
        e[41 + i] = entry(41 + i, "swatch" + n(i), {540, y, 24, 28}, Look::Swatch);
        for (int s = 0; s < 12; ++s) {
            // Twelve cells per level, level by level: level 2, step 3 is 66 + 24 + 3 = 93, and the
            // last cell, level 5, step 11, is 137. The cells are 17 apart and end at 771, the
            // right edge of the column title.
            const int id = 66 + 12 * i + s;
            e[id] = entry(id, "step" + n(i) + "_" + n(s), {568 + 17 * s, y, 16, 28}, Look::Cell);
        }
        const int s = scaleSteps[i];
        // Centred under its cell: for step 1 the cell spans 585 to 601 and the mark 576 to 610,
        // both with their middle at 593. The number counts marks, while the label carries the
        // step.
        e[53 + i] = entry(53 + i, "scale" + n(s), {559 + 17 * s, 352, 34, 16}, Look::Text,
                          {scaleValues[i], scaleValues[i]});
    }
    e[31] = entry(31, "dpi_hint", {484, 376, 292, 18}, Look::Text,
                  {"CLICK A CELL TO SET THE DPI", "セルをクリックして解像度を設定"});
    return windowPage({{"BUTTONPOS", std::move(e)}},
                      {{176, 62, 296, 322}, {176, 384, 296, 68}, {476, 62, 308, 334}});
}

// Has its own numbering from 0, unrelated to the common controls' numbers; 29 is the only one left
// unused.
Surface advancedPage() {
    std::vector<Entry> e(52);
    for (int k = 0; k < 52; ++k)
        e[k] = unused(k);
    static const LanguagePair<std::string> buttonNames[] = {
        {"LOAD", "読込"},   {"SAVE", "保存"},  {"ADD", "追加"},        {"DELETE", "削除"},
        {"RECORD", "記録"}, {"APPLY", "適用"}, {"REPEAT", "リピート"}, {"HOLD", "ホールド"}};
    for (int b = 0; b < 8; ++b) {
        // Four to a row: button 6 is column 2 of row 1, at x = 184 + 144 = 328 and y = 370 + 34 =
        // 404.
        const Rect r{184 + 72 * (b % 4), 370 + 34 * (b / 4), 68, 28};
        e[b] = entry(b, "macro_button" + n(b), r, Look::Button, buttonNames[b]);
    }
    e[38] = entry(38, "macros_title", {184, 68, 136, 20}, Look::Heading, {"MACROS", "マクロ"});
    e[39] = entry(39, "events_title", {328, 68, 140, 20}, Look::Heading, {"EVENTS", "イベント"});
    e[40] = entry(40, "name_label", {184, 300, 52, 26}, Look::Text, {"NAME", "名前"});
    e[41] = entry(41, "count_label", {184, 334, 52, 26}, Look::Text, {"COUNT", "回数"});
    // The three hints lie inside the edit panel of the EDIT section below, which spans y = 444 to
    // 520; moving the panel means moving them.
    e[48] = entry(48, "repeat_hint", {190, 452, 272, 18}, Look::Text,
                  {"REPEAT: PLAY COUNT TIMES", "リピート：回数分再生"});
    e[49] = entry(49, "hold_hint", {190, 474, 272, 18}, Look::Text,
                  {"HOLD: PLAY WHILE HELD", "ホールド：押す間再生"});
    e[50] = entry(50, "record_hint", {190, 496, 272, 18}, Look::Text,
                  {"RECORD: TYPE KEYS THEN STOP", "記録：キー入力後に停止"});

    e[42] = entry(42, "pointer_title", {488, 68, 288, 20}, Look::Heading,
                  {"POINTER SPEED", "ポインター速度"});
    e[43] = entry(43, "wheel_title", {488, 132, 288, 20}, Look::Heading,
                  {"WHEEL SPEED", "ホイール速度"});
    // Two rows of ten in one pass, the pointer's as 8 to 17 and the wheel's as 18 to 27. Labels
    // count from 0, the texts shown from 1.
    for (int j = 0; j < 10; ++j) {
        e[8 + j] = entry(8 + j, "pointer" + n(j), {488 + 29 * j, 94, 26, 28}, Look::Cell,
                         {n(j + 1), n(j + 1)});
        e[18 + j] = entry(18 + j, "wheel" + n(j), {488 + 29 * j, 158, 26, 28}, Look::Cell,
                          {n(j + 1), n(j + 1)});
    }
    e[44] = entry(44, "usb_title", {488, 196, 288, 20}, Look::Heading, {"USB SPEED", "USB 速度"});
    for (int j = 0; j < 4; ++j)
        e[34 + j] = entry(34 + j, "usb" + n(j), {488 + 73 * j, 222, 69, 28}, Look::Button,
                          {"LEVEL " + n(j + 1), "レベル " + n(j + 1)});
    e[45] = entry(45, "fire_title", {488, 262, 288, 20}, Look::Heading, {"RAPID FIRE", "連射間隔"});
    // Spans x = 480 to 780, and the two captions below sit flush with its ends.
    e[30] = entry(30, "fire_slider", {480, 290, 300, 20}, Look::Slider);
    e[46] = entry(46, "fire_min", {480, 314, 40, 16}, Look::Text, {"0", "0"});
    e[47] = entry(47, "fire_max", {740, 314, 40, 16}, Look::Text, {"300", "300"});
    // On screen the order is minus, value, plus, but the numbers run 32, 33, 31; go by the label,
    // not the position.
    e[32] = entry(32, "fire_minus", {560, 336, 32, 28}, Look::Button, {"-", "-"});
    e[33] = entry(33, "fire_value", {598, 336, 104, 28}, Look::Field);
    e[31] = entry(31, "fire_plus", {708, 336, 32, 28}, Look::Button, {"+", "+"});
    e[28] = websiteLabel(28);
    e[51] = entry(51, "fire_hint", {480, 374, 300, 18}, Look::Text,
                  {"MILLISECONDS BETWEEN SHOTS", "連射の間隔（ミリ秒）"});

    // Numbers start at 2 here and at 1 in the lists below, so in these two sections a place in the
    // vector is not the entry's number. The loader looks the boxes up by these numbers.
    std::vector<Entry> edit{entry(2, "edit_panel", {184, 444, 284, 76}, Look::Panel),
                            entry(3, "repeat_box", {240, 334, 80, 26}, Look::Field),
                            entry(4, "name_box", {240, 300, 228, 26}, Look::Field)};
    std::vector<Entry> lists{entry(1, "macro_list", {184, 92, 136, 198}, Look::Field),
                             entry(2, "event_list", {328, 92, 140, 198}, Look::Field)};
    return windowPage(
        {{"BUTTONPOS", std::move(e)},
         {"EDIT", std::move(edit)},
         {"MACRODISPLAY", std::move(lists)}},
        {{176, 62, 300, 462}, {476, 62, 308, 124}, {476, 190, 308, 66}, {476, 256, 308, 142}},
        commonControls());
}

// 27 to 31 are unused; the preview stands apart as 32.
Surface colourPage() {
    std::vector<Entry> e(33);
    for (int k = 0; k < 33; ++k)
        e[k] = unused(k);
    // In the order of the lighting colours: the first two are the page's over and down images.
    static const Rgb chips[] = {{255, 204, 0}, {30, 120, 255}, {255, 80, 200}, {40, 220, 90},
                                {240, 40, 40}, {40, 230, 230}, {245, 245, 245}};
    // Goes with the colours above by position, so both lists must be reordered together.
    static const char* chipNames[] = {"yellow", "blue", "pink", "green", "red", "cyan", "white"};
    for (int i = 0; i < 7; ++i) {
        e[i] = entry(i, "colour_" + std::string(chipNames[i]), {184 + 42 * i, 94, 36, 36},
                     Look::ColourChip);
        // The chip has no text: its colour is all that sets it apart on the page.
        e[i].colour = chips[i];
    }
    static const LanguagePair<std::string> modeNames[] = {
        {"BREATH", "呼吸"}, {"CYCLE", "循環"}, {"STEADY", "点灯"}, {"OFF", "消灯"}};
    for (int m = 0; m < 4; ++m)
        e[7 + m] =
            entry(7 + m, "mode" + n(m), {184 + 72 * m, 174, 66, 30}, Look::Button, modeNames[m]);
    // Speed 0 (slowest) on the left; entry 16 - speed holds it.
    for (int s = 0; s < 6; ++s)
        e[16 - s] = entry(16 - s, "speed" + n(s), {184 + 48 * s, 246, 42, 28}, Look::Cell,
                          {n(s + 1), n(s + 1)});
    e[17] = entry(17, "speed_hint", {184, 300, 282, 18}, Look::Text,
                  {"SPEED: BREATH AND CYCLE", "速度は呼吸と循環のみ"});
    e[18] = entry(18, "dpi_value", {520, 376, 240, 30}, Look::Field);
    e[19] = entry(19, "colours_title", {184, 68, 282, 20}, Look::Heading, {"COLORS", "カラー"});
    e[20] = entry(20, "mode_title", {184, 148, 282, 20}, Look::Heading, {"MODE", "モード"});
    e[21] = entry(21, "speed_title", {184, 220, 282, 20}, Look::Heading, {"SPEED", "速度"});
    e[22] = entry(22, "slow", {184, 278, 42, 16}, Look::Text, {"SLOW", "遅い"});
    e[23] = entry(23, "fast", {424, 278, 42, 16}, Look::Text, {"FAST", "速い"});
    e[24] =
        entry(24, "preview_title", {520, 68, 240, 20}, Look::Heading, {"PREVIEW", "プレビュー"});
    e[25] =
        entry(25, "dpi_title", {520, 350, 240, 20}, Look::Heading, {"CURRENT DPI", "現在の DPI"});
    e[26] = websiteLabel(26);
    e[32] = entry(32, "preview", {520, 94, 240, 240}, Look::Preview);
    return windowPage({{"BUTTONPOS", std::move(e)}}, {{176, 62, 298, 262}, {510, 62, 260, 352}},
                      commonControls());
}

// A surface of its own size, built without windowPage(), so it has neither the shared outline and
// panels nor the common controls. The two buttons leave 84 free on either side of the 380 wide
// dialog.
Surface warningDialog() {
    std::vector<Entry> e{
        entry(0, "ok", {84, 124, 100, 32}, Look::Button, {"OK", "OK"}),
        entry(1, "cancel", {196, 124, 100, 32}, Look::Button, {"CANCEL", "キャンセル"}),
        entry(2, "message", {20, 44, 340, 64}, Look::Text,
              {"LEFT CLICK MOVES TO ANOTHER BUTTON", "左クリックが別のボタンに移ります"}),
    };
    // A rectangle of the dialog's size with each corner cut by 14; a change of size has to be made
    // here as well.
    const std::vector<Point> outline{{14, 0},    {366, 0},  {380, 14}, {380, 162},
                                     {366, 176}, {14, 176}, {0, 162},  {0, 14}};
    return {{{"BUTTONPOS", std::move(e)}},
            {380, 176},
            outline,
            {entry(0, "sign", {176, 8, 28, 30}, Look::WarningSign)},
            {}};
}

// Codes run from 1 to 54 without a gap; those without a function are named "None" rather than left
// out. A name must not contain a comma, since the loader keeps a function name only up to the
// first one.
std::vector<FunctionName> functionNames() {
    std::vector<FunctionName> names{
        {1, {"Left Click", "左クリック"}},
        {2, {"Right Click", "右クリック"}},
        {3, {"Middle Click", "中クリック"}},
        {4, {"Back", "戻る"}},
        {5, {"Forward", "進む"}},
        {6, {"DPI Cycle", "DPI 切替"}},
        {7, {"Advanced", "拡張機能"}},
        {8, {"Multimedia", "マルチメディア"}},
        {9, {"Macros", "マクロ"}},
        {10, {"Shortcuts", "ショートカット"}},
        {11, {"Double Click", "ダブルクリック"}},
        {12, {"Fire Key", "連射キー"}},
        {13, {"Scroll Up", "上スクロール"}},
        {14, {"Scroll Down", "下スクロール"}},
        {15, {"DPI Down", "DPI ダウン"}},
        {16, {"DPI Up", "DPI アップ"}},
        {17, {"Function 13", "機能 13"}},
        {18, {"None", "なし"}},
        {19, {"None", "なし"}},
        {20, {"None", "なし"}},
        {21, {"Home Page", "ホームページ"}},
        {22, {"Media Player", "メディアプレーヤー"}},
        {23, {"E-mail", "メール"}},
        {24, {"Volume Up", "音量を上げる"}},
        {25, {"Volume Down", "音量を下げる"}},
        {26, {"Previous Track", "前のトラック"}},
        {27, {"Next Track", "次のトラック"}},
        {28, {"Mute", "ミュート"}},
        {29, {"Play/Pause", "再生/一時停止"}},
        {30, {"Calculator", "電卓"}},
        // The constant macros shipped in the macro file, in its order.
        {31, {"Copy", "コピー"}},
        {32, {"Paste", "貼り付け"}},
        {33, {"Cut", "切り取り"}},
        {34, {"Undo", "元に戻す"}},
        {35, {"Select All", "すべて選択"}},
        {36, {"Save File", "上書き保存"}},
        {37, {"Switch Window", "ウィンドウ切替"}},
        {38, {"Show Desktop", "デスクトップ表示"}},
        {39, {"Run Calculator", "電卓を起動"}},
        {40, {"Command Shell", "コマンド"}},
    };
    // Code 41 is "Macro 1" and code 52 "Macro 12".
    for (int code = 41; code <= 52; ++code)
        names.push_back({code, {"Macro " + n(code - 40), "マクロ " + n(code - 40)}});
    names.push_back({53, {"None", "なし"}});
    names.push_back({54, {"None", "なし"}});
    return names;
}

} // namespace

const Design& defaultDesign() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const Design design{mainPage(),      advancedPage(), colourPage(), warningDialog(),
                               functionNames(), {200, 291},     {200, 349}};
    return design;
}

} // namespace orbo::skin
