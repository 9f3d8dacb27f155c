// What a desktop says of the window in front is taken only as valid, bounded UTF-8.

#include "platform/linux/FocusText.h"

#include <gtest/gtest.h>

namespace orbo::linux_os {
namespace {

TEST(FocusText, NamesAreValidBoundedUtf8WithoutControlCharacters) {
    const struct {
        std::string text;
        bool taken;
    } cases[] = {
        {"steam_app_570", true},
        {"", true},
        {"Ünïcödé-游戏", true},
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {"a\nb", false},
        {"a\x7f", false},
        {"\xc3", false},             // cut short
        {"\xc0\xaf", false},         // overlong '/'
        {"\xed\xa0\x80", false},     // a surrogate
        {"\xf4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xff", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(focusName(c.text).has_value(), c.taken) << c.text;
}

TEST(FocusText, ALongTitleIsCutAtACharacterAndAnInvalidOneDropped) {
    EXPECT_EQ(focusTitle(std::string(511, 'x') + "é and more"), std::string(511, 'x'));
    EXPECT_EQ(focusTitle(std::string(510, 'x') + "é"), std::string(510, 'x') + "é");
    EXPECT_EQ(focusTitle("ok\xff"), "");
}

} // namespace
} // namespace orbo::linux_os
