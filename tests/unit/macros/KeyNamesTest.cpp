/*
 * Checks the key table through its three lookups: code to name, virtual key to code, and code to
 * virtual key. Fixed samples cover the ends of ranges and the fallbacks, then a walk over the
 * whole table tests both conversions together.
 */
#include "macros/KeyNames.h"

#include <gtest/gtest.h>

#include <set>

namespace orbo {
namespace {

TEST(KeyNames, NamesOfCodes) {
    const struct {
        // An int, so that a failure prints a number; a std::uint8_t would print as a character.
        int code;
        std::string_view name;
    } cases[] = {
        {4, "A"},
        {29, "Z"},
        {30, "1"},
        {38, "9"},
        {39, "0"},
        {40, "RETURN"},
        {46, "+"},
        {49, "\\|"},
        {50, "`~"},
        {52, " ' "},
        {53, "NON-AVAILABLE"},
        {58, "F1"},
        {69, "F12"},
        {89, "NUMPAD1"},
        {98, "NUMPAD0"},
        {104, "F13"},
        {115, "F24"},
        {118, "MENU"},
        {156, "CLEAR"},
        {231, "RWIN"},
        {240, "L-KEY"},
        {242, "M-KEY"},
        {0, "NON-AVAILABLE"},
        {255, "NON-AVAILABLE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyName(static_cast<std::uint8_t>(c.code)), c.name) << c.code;
}

TEST(KeyNames, VirtualKeyConversions) {
    const struct {
        int vk;
        int code;
    } toCodes[] = {{65, 4},    {192, 50}, {12, 156}, {160, 225}, {200, 200},
                   {240, 240}, {16, 16},  {118, 64}, {96, 98},   {135, 115}};
    for (const auto& c : toCodes)
        EXPECT_EQ(toCode(static_cast<std::uint8_t>(c.vk)), c.code) << c.vk;

    const struct {
        int code;
        int vk;
    } toVks[] = {{50, 192}, {240, 240}, {118, 118}, {53, 53}, {4, 65}, {231, 92}, {0, 0}};
    for (const auto& c : toVks)
        EXPECT_EQ(toVirtualKey(static_cast<std::uint8_t>(c.code)), c.vk) << c.code;
}

// Code 118 has no virtual key and passes through as 118, which is F7's virtual key, so it returns
// as 64.
TEST(KeyNames, EveryRowButMenuSurvivesTheRoundTrip) {
    std::set<int> codes;
    for (const KeyNameRow& row : keyNameTable()) {
        codes.insert(row.code);
        const std::uint8_t back = toCode(toVirtualKey(row.code));
        EXPECT_EQ(back, row.code == 118 ? 64 : row.code) << int(row.code);
    }
    // Equal sizes mean that no code occurs twice in the table.
    EXPECT_EQ(codes.size(), keyNameTable().size());
}

} // namespace
} // namespace orbo
