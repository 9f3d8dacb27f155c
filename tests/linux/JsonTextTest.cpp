// The reader of the JSON desktop tools print: what it takes, and what it refuses whole.

#include "platform/linux/JsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbo::linux_os {
namespace {

TEST(JsonText, ReadsATreeWithEscapesNumbersAndLiterals) {
    const auto value = parseJson(
        " [{\"name\": \"A \\\"B\\\" \\u00e9\\n\", \"n\": -1.5e1, \"on\": true, \"off\": false,"
        " \"none\": null, \"list\": [], \"inner\": {\"x\": 0}}]\n");
    ASSERT_TRUE(value);
    ASSERT_EQ(value->kind, JsonValue::Kind::Array);
    ASSERT_EQ(value->items.size(), 1u);
    const JsonValue& device = value->items[0];
    EXPECT_EQ(device.member("name")->string, "A \"B\" \xEF\xBF\xBD\n");
    EXPECT_EQ(device.member("n")->number, -15);
    EXPECT_TRUE(device.member("on")->boolean);
    EXPECT_EQ(device.member("off")->kind, JsonValue::Kind::Boolean);
    EXPECT_EQ(device.member("none")->kind, JsonValue::Kind::Null);
    EXPECT_TRUE(device.member("list")->items.empty());
    EXPECT_EQ(device.member("inner")->member("x")->number, 0);
    // An absent member is a null pointer, so the chained lookups above rely on their members being
    // there.
    EXPECT_EQ(device.member("missing"), nullptr);
}

TEST(JsonText, RefusesWhatIsNoJson) {
    // Nesting is limited: 65 open brackets are refused though they balance, while 64, checked
    // last, still parse. The limit keeps hostile or broken input from driving the recursion
    // without end.
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    for (const std::string& text : std::vector<std::string>{
             "", "[", "[1,]", "{\"a\" 1}", "{\"a\": 1} x", "\"cut", "\"\\u12\"", "\"\\q\"",
             "\"line\nbreak\"", "+1", "tru", "[1 2]", deep}) {
        EXPECT_FALSE(parseJson(text)) << text;
    }
    EXPECT_TRUE(parseJson(std::string(64, '[') + std::string(64, ']')));
}

} // namespace
} // namespace orbo::linux_os
