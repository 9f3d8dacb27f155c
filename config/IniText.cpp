#include "config/IniText.h"

#include "base/Utf16.h"

#include <cstddef>

namespace orbo {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
// Holds "\r" because only "\r\n" and "\n" end a line here, so a stray carriage return can remain
// in a line's text. "\n" itself is not needed, as parsing splits on it.
constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view trimLeft(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string_view trim(std::string_view s) {
    s = trimLeft(s);
    // For an empty view find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    return s.substr(0, s.find_last_not_of(kBlanks) + 1);
}

// Bytes outside A to Z pass unchanged, so the bytes of non-ASCII UTF-8 letters must match exactly.
char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

// A line that opens with "[" but has no "]" names no section; it is kept as an unknown line.
// Groups written right after one another name one nested group, as KDE's files write them:
// "[Libinput][1133][49291][Mouse]" is the section "Libinput][1133][49291][Mouse".
std::optional<std::string_view> sectionNameOf(std::string_view line) {
    const std::string_view t = trimLeft(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    std::size_t close = t.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    // For "[a][b]" close moves from 2 to 5 and the name is "a][b". If the second group is never
    // closed, as in "[a][b", the name stays "a". Text after the last group is ignored.
    while (close + 1 < t.size() && t[close + 1] == '[') {
        const std::size_t next = t.find(']', close + 2);
        if (next == std::string_view::npos)
            break;
        close = next;
    }
    return trim(t.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
    std::size_t valueOffset; // where the value's text may start: just after the "="
};

std::optional<KeyLine> keyLineOf(std::string_view line) {
    const std::string_view t = trimLeft(line);
    if (t.empty() || t.front() == '[' || t.front() == ';')
        return std::nullopt;
    // Searched in the untrimmed line, so that valueOffset counts from the line's real start, as
    // setIniValue needs to cut there. The first "=" splits the line: "a=b=c" has the key "a" and
    // the value "b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return KeyLine{trim(line.substr(0, eq)), trim(line.substr(eq + 1)), eq + 1};
}

bool isBlank(std::string_view line) {
    return trimLeft(line).empty();
}

struct SectionSpan {
    std::size_t header;
    std::size_t end; // one past the section's last line
};

// Only the first section of that name is found; a later one with the same name is not merged in.
// The span ends before the next line that sectionNameOf accepts, or at the end of the file.
std::optional<SectionSpan> findSection(const IniDocument& doc, std::string_view section) {
    const std::size_t count = doc.lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto name = sectionNameOf(doc.lines[i].text);
        if (!name || !sameName(*name, section))
            continue;
        std::size_t end = i + 1;
        while (end < count && !sectionNameOf(doc.lines[end].text))
            ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const IniDocument& doc, SectionSpan span, std::string_view key) {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto kl = keyLineOf(doc.lines[i].text);
        if (kl && sameName(kl->key, key))
            return i;
    }
    return std::nullopt;
}

// New lines follow the file's own line ending: that of its first line, LF for a file without one.
std::string lineEndingOf(const IniDocument& doc) {
    for (const IniLine& line : doc.lines) {
        if (!line.eol.empty())
            return line.eol;
    }
    return "\n";
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// A name its own header line gives back whole.
bool writableSection(std::string_view section) {
    // Round trip through the parser: "a]b" would be written as "[a]b]" and read back as "a", so it
    // is refused, while "a][b" comes back whole. The comparison stays in this one expression
    // because the parsed name points into the temporary string.
    return !hasLineBreak(section) && sectionNameOf("[" + std::string(section) + "]") == section;
}

// Expects a trimmed key: with a leading blank, the tests on the first character would miss a "["
// or ";" behind it.
bool writableKey(std::string_view key) {
    return !key.empty() && !hasLineBreak(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

} // namespace

IniDocument parseIni(std::string_view bytes) {
    IniDocument doc;
    std::string decoded;
    std::string_view text = bytes;
    if (bytes.starts_with(kUtf16LeBom)) {
        doc.encoding = IniEncoding::Utf16Le;
        const std::string_view units = bytes.substr(kUtf16LeBom.size());
        // Clears the lowest bit to keep whole two-byte units: of 7 bytes, 6 are decoded and the
        // last is set aside.
        const std::size_t even = units.size() & ~std::size_t{1};
        decoded = utf16LeToUtf8(units.substr(0, even));
        doc.trailingByte = units.substr(even);
        text = decoded;
    } else if (bytes.starts_with(kUtf8Bom)) {
        doc.encoding = IniEncoding::Utf8Bom;
        text = bytes.substr(kUtf8Bom.size());
    }
    std::size_t start = 0;
    // A final line break adds no empty line: "a\n" gives one line, and "a\nb" gives two, the
    // second with an empty eol.
    while (start < text.size()) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            doc.lines.push_back({std::string(text.substr(start)), ""});
            break;
        }
        // nl > start keeps the look-back inside the current line; with a break as the very first
        // byte, nl - 1 would wrap around.
        const bool crlf = nl > start && text[nl - 1] == '\r';
        const std::size_t textEnd = crlf ? nl - 1 : nl;
        doc.lines.push_back(
            {std::string(text.substr(start, textEnd - start)), crlf ? "\r\n" : "\n"});
        start = nl + 1;
    }
    return doc;
}

std::string serializeIni(const IniDocument& doc) {
    std::string text;
    std::size_t size = 0;
    for (const IniLine& line : doc.lines)
        size += line.text.size() + line.eol.size();
    text.reserve(size);
    for (const IniLine& line : doc.lines) {
        text += line.text;
        text += line.eol;
    }
    switch (doc.encoding) {
    case IniEncoding::Utf8:
        return text;
    case IniEncoding::Utf8Bom:
        return std::string(kUtf8Bom) + text;
    case IniEncoding::Utf16Le:
        return std::string(kUtf16LeBom) + utf8ToUtf16Le(text) + doc.trailingByte;
    }
    return text;
}

std::optional<std::string_view> findIniValue(const IniDocument& doc, std::string_view section,
                                             std::string_view key) {
    const auto span = findSection(doc, trim(section));
    if (!span)
        return std::nullopt;
    const auto line = findKey(doc, *span, trim(key));
    if (!line)
        return std::nullopt;
    // findKey returns only lines that keyLineOf accepts, so the dereference holds. "key=" gives an
    // empty value, which differs from the nullopt of a missing key.
    return keyLineOf(doc.lines[*line].text)->value;
}

bool setIniValue(IniDocument& doc, std::string_view section, std::string_view key,
                 std::string_view value) {
    section = trim(section);
    key = trim(key);
    if (!writableSection(section) || !writableKey(key))
        return false;
    // Without a break the search gives npos and the whole value is kept; "1\nx=2" becomes "1".
    value = value.substr(0, value.find_first_of("\r\n"));
    const std::string eol = lineEndingOf(doc);
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    const auto span = findSection(doc, section);
    if (!span) {
        // An unterminated last line needs an ending first, or the new header would run on in the
        // same line, as in "a=1[Init]".
        if (!doc.lines.empty() && doc.lines.back().eol.empty())
            doc.lines.back().eol = eol;
        doc.lines.push_back({"[" + std::string(section) + "]", eol});
        doc.lines.push_back({keyLine, eol});
        return true;
    }
    if (const auto line = findKey(doc, *span, key)) {
        // The key keeps its own spelling and indentation; only what follows the "=" changes.
        std::string& text = doc.lines[*line].text;
        // Blanks after the "=" go too: "  Key = 3" has valueOffset 7, so setting 4 gives "  Key
        // =4". True is returned even if the value was already the same.
        text.resize(keyLineOf(text)->valueOffset);
        text += value;
        return true;
    }
    // Blank lines that separate sections stay below the new key. With the header at 0, "a=1" at 1,
    // a blank at 2 and the next header at 3, the anchor is 1 and the key goes in at 2. In a
    // section without other text the header is the anchor.
    std::size_t anchor = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        if (!isBlank(doc.lines[i].text))
            anchor = i;
    }
    IniLine added{keyLine, eol};
    if (doc.lines[anchor].eol.empty()) {
        // The anchor is the file's last line without a line ending: the file keeps ending that way.
        doc.lines[anchor].eol = eol;
        added.eol.clear();
    }
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(anchor + 1), std::move(added));
    return true;
}

} // namespace orbo
