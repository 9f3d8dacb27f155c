/*
 * Turns JSON text into a tree of values by recursive descent, in one forward pass. parseJson()
 * runs a Reader over the text; parse() picks the kind of a value from its first character and
 * calls itself for the contents of arrays and objects. The helpers all move one shared position. A
 * false from parse() at any depth ends the whole run, so a half-filled tree never reaches the
 * caller.
 */
#include "platform/linux/JsonText.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace orbo::linux_os {

namespace {

// Counts values inside one another, the outermost being at depth 0: 64 nested arrays parse when
// the innermost is empty, while a number inside that one would be at depth 64 and fails the text.
constexpr int kDeepest = 64;

// Good for one document() call, as the position is never set back. It only views the text, while
// the strings in the tree are copies.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document() {
        JsonValue value;
        if (!parse(value, 0))
            return std::nullopt;
        // Only blanks may follow the value, so "{} x" is refused.
        skipBlanks();
        if (at_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    bool take(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Skips no blanks, since parse() has done so. Near the end of the text substr() gives a
    // shorter piece, which then differs: "tru" does not pass for "true".
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }

    bool string(std::string& out) {
        if (!take('"'))
            return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return true;
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed,
            // and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size())
                return false;
            const char e = text_[at_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (at_ + 4 > text_.size())
                    return false;
                for (int i = 0; i < 4; ++i)
                    if (!std::isxdigit(static_cast<unsigned char>(text_[at_ + i])))
                        return false;
                at_ += 4;
                // One U+FFFD in UTF-8 for each escape, so a surrogate pair written as two escapes
                // gives two.
                out += "\xEF\xBF\xBD";
                break;
            default:
                return false;
            }
        }
        return false;
    }

    bool number(double& out) {
        const char* begin = text_.data() + at_;
        const char* end = text_.data() + text_.size();
        // from_chars takes no leading '+', and neither does JSON.
        if (begin == end || *begin == '+')
            return false;
        // A number beyond the range of double, such as 1e999, is an error here and fails the whole
        // text.
        const auto [next, error] = std::from_chars(begin, end, out);
        if (error != std::errc() || next == begin)
            return false;
        at_ += static_cast<std::size_t>(next - begin);
        return true;
    }

    bool parse(JsonValue& value, int depth) {
        if (depth >= kDeepest)
            return false;
        skipBlanks();
        if (at_ >= text_.size())
            return false;
        switch (text_[at_]) {
        case '{':
            ++at_;
            value.kind = JsonValue::Kind::Object;
            if (take('}'))
                return true;
            do {
                std::string name;
                JsonValue member;
                // A comma must be followed by another member: in {"a":1,} string() meets the brace
                // instead of a quote and fails.
                if (!string(name) || !take(':') || !parse(member, depth + 1))
                    return false;
                // A repeated name is kept as a further member; member() then finds the first.
                value.members.push_back({std::move(name), std::move(member)});
            } while (take(','));
            return take('}');
        case '[':
            ++at_;
            value.kind = JsonValue::Kind::Array;
            if (take(']'))
                return true;
            do {
                // Parsed in place. The reference stays valid because nested calls grow only the
                // lists inside this element, not the list that holds it.
                value.items.emplace_back();
                if (!parse(value.items.back(), depth + 1))
                    return false;
            } while (take(','));
            return take(']');
        case '"':
            value.kind = JsonValue::Kind::String;
            return string(value.string);
        case 't':
            value.kind = JsonValue::Kind::Boolean;
            value.boolean = true;
            return word("true");
        case 'f':
            value.kind = JsonValue::Kind::Boolean;
            return word("false");
        case 'n':
            return word("null");
        default:
            value.kind = JsonValue::Kind::Number;
            return number(value.number);
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

const JsonValue* JsonValue::member(std::string_view name) const {
    for (const auto& [key, value] : members)
        if (key == name)
            return &value;
    return nullptr;
}

std::optional<JsonValue> parseJson(std::string_view text) {
    return Reader(text).document();
}

} // namespace orbo::linux_os
