#pragma once
// A reader for the JSON that desktop tools print (swaymsg's device list): the whole text becomes
// a tree, or nothing when it is no JSON. Strings keep their escapes undone only as far as the
// callers compare them: "\uXXXX" escapes become U+FFFD. Nesting deeper than a tool would print
// counts as no JSON, so that no input can exhaust the stack.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbo::linux_os {

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> items;                           // an array's
    std::vector<JsonMember> members; // an object's, in order

    // The object's first member of that name; null when there is none or this is no object.
    const JsonValue* member(std::string_view name) const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

std::optional<JsonValue> parseJson(std::string_view text);

} // namespace orbo::linux_os
