#pragma once
// An INI file held line by line, so that changing one key leaves every other byte as it was.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbo {

enum class IniEncoding { Utf8, Utf8Bom, Utf16Le };

struct IniLine {
    std::string text; // UTF-8, without its line ending
    std::string eol;  // "\n", "\r\n", or empty on a last line that has none
};

struct IniDocument {
    IniEncoding encoding = IniEncoding::Utf8;
    std::vector<IniLine> lines;
    std::string trailingByte; // the odd last byte of a UTF-16 file, written back after the text
};

// Any bytes give a document; serializeIni(parseIni(bytes)) == bytes.
IniDocument parseIni(std::string_view bytes);
std::string serializeIni(const IniDocument& doc);

// The trimmed value of the first matching key in the first matching section; names compare
// without regard to ASCII case or surrounding blanks.
std::optional<std::string_view> findIniValue(const IniDocument& doc, std::string_view section,
                                             std::string_view key);
// The value points into the document, which must outlive it.
std::optional<std::string_view> findIniValue(IniDocument&&, std::string_view,
                                             std::string_view) = delete;

// Replaces the key's value in place, or adds the key after the last non-blank line of its
// section, or appends the section at the end. The value is kept up to its first line break, since
// a line break would turn the rest into lines of their own. Returns false, changing nothing, for
// names that no line could hold (a line break, a "]" in a section name other than between nested
// groups ("a][b"), "=" in a key, an empty key, or a key that would read as a comment or a section
// header).
bool setIniValue(IniDocument& doc, std::string_view section, std::string_view key,
                 std::string_view value);

} // namespace orbo
