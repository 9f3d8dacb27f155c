// The X11 key symbols against the key table: every key the table names can be recorded, and
// every symbol lands on a key the table names.

#include "macros/KeySymbols.h"
#include "macros/KeyNames.h"
#include "macros/MacroRecord.h"

#include <gtest/gtest.h>

#include <set>

namespace orbo {
namespace {

TEST(KeySymbols, EveryKeyOfTheKeyTableHasASymbol) {
    std::set<std::uint8_t> reachable;
    for (const KeySymbolRow& row : keySymbolTable())
        reachable.insert(toCode(row.virtualKey));
    for (const KeyNameRow& row : keyNameTable()) {
        if (row.virtualKey == NoVirtualKey || row.code >= MouseLeft)
            continue; // "MENU" has no virtual key; mouse buttons are not keys
        EXPECT_TRUE(reachable.contains(row.code)) << row.name;
    }
}

TEST(KeySymbols, EverySymbolIsAKeyOfTheKeyTable) {
    std::set<std::uint32_t> symbols;
    for (const KeySymbolRow& row : keySymbolTable()) {
        EXPECT_TRUE(symbols.insert(row.keySymbol).second) << "twice: " << std::hex << row.keySymbol;
        EXPECT_NE(keyName(toCode(row.virtualKey)), "NON-AVAILABLE") << std::hex << row.keySymbol;
        EXPECT_EQ(virtualKeyFromKeySymbol(row.keySymbol), row.virtualKey);
    }
}

TEST(KeySymbols, SidesKeypadAndPunctuationByPosition) {
    struct Case {
        std::uint32_t symbol;
        const char* name;
    };
    const Case cases[]{
        {0xFFE1, "LSHIFT"},   {0xFFE2, "RSHIFT"}, {0xFFE3, "LCONTROL"},
        {0xFFE4, "RCONTROL"}, {0xFFE9, "LMENU"},  {0xFFEA, "RMENU"},
        {0xFFEB, "LWIN"},     {0xFFEC, "RWIN"},   {0xFFB0, "NUMPAD0"},
        {0xFFB7, "NUMPAD7"},  {0xFF95, "HOME"},   {0xFFAF, "DIVIDE"},
        {0xFF8D, "RETURN"},   {0xFFC9, "F12"},    {0xFFD5, "F24"},
        {'a', "A"},           {'Z', "Z"},         {'!', "1"},
        {')', "0"},           {'=', "+"},         {'+', "+"},
        {'~', "`~"},          {'"', " ' "},       {'?', "/?"},
        {0xFF67, "APPS"},     {0xFF0B, "CLEAR"},  {0xFFAC, "SEPARATOR"},
        {0xFF62, "EXECUTE"},
    };
    for (const Case& c : cases) {
        const auto vk = virtualKeyFromKeySymbol(c.symbol);
        ASSERT_TRUE(vk) << std::hex << c.symbol;
        EXPECT_EQ(keyName(toCode(*vk)), c.name) << std::hex << c.symbol;
    }
    EXPECT_FALSE(virtualKeyFromKeySymbol(0xDF)); // ssharp: no key of a US layout
    EXPECT_FALSE(virtualKeyFromKeySymbol(0));
}

// On a US layout a punctuation key gives the same code by position as by what it prints; keys
// that are not punctuation are left to their symbols.
TEST(KeySymbols, PunctuationKeysByPositionAgreeWithAUsLayout) {
    const std::pair<std::uint8_t, std::uint32_t> usLayout[]{
        {20, '-'}, {21, '='}, {34, '['}, {35, ']'}, {47, ';'}, {48, '\''},
        {49, '`'}, {51, '\\'}, {59, ','}, {60, '.'}, {61, '/'}};
    for (const auto& [keycode, symbol] : usLayout) {
        EXPECT_EQ(punctuationKeyAt(keycode), virtualKeyFromKeySymbol(symbol)) << int(keycode);
        EXPECT_TRUE(punctuationKeyAt(keycode).has_value());
    }
    for (std::uint8_t other : {10, 36, 38, 50, 62, 65}) // 1, Return, A, left Shift, right Shift, space
        EXPECT_EQ(punctuationKeyAt(other), std::nullopt) << int(other);
}

} // namespace
} // namespace orbo
