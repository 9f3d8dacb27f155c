/*
 * Checks how INI text is looked up and edited without disturbing the rest of the file, and how
 * UTF-8 text is cut to a length in UTF-16 units. File bytes go through parseIni into an
 * IniDocument, which findIniValue searches and setIniValue changes in place, and serializeIni
 * turns it back into bytes. Comparing those bytes with whole expected files catches a lost
 * comment, blank line, line ending or byte order mark. The tests share no state, since a fresh
 * document is parsed for each case.
 */
#include "config/IniText.h"
#include "base/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace orbo {
namespace {

using namespace std::string_literals;

std::string utf16File(std::string_view utf8) {
    // FF FE is the byte order mark of UTF-16LE, so the low byte of each unit comes first in what
    // follows.
    return "\xFF\xFE" + utf8ToUtf16Le(utf8);
}

struct ReadCase {
    const char* name;
    // A std::string, not a C string, because UTF-16 text and some odd cases hold NUL bytes that
    // would end the latter early.
    std::string file;
    // The text between the outermost brackets of the header: "L][1][B" names the group written
    // [L][1][B].
    const char* section;
    const char* key;
    // std::nullopt means the lookup must find nothing, while "" means the key is there with an
    // empty value.
    std::optional<std::string> expected;
};

TEST(IniText, ReadsValues) {
    const ReadCase cases[] = {
        {"plain", "[Config1]\nDPI=3\n", "Config1", "DPI", "3"},
        {"section case", "[config1]\nDPI=3\n", "CONFIG1", "DPI", "3"},
        {"key case", "[Config1]\nmacroNum=12\n", "Config1", "MACRONUM", "12"},
        {"blanks around names and value", "  [ Config1 ]  \n  DPI  =  3 \t\n", " Config1", "DPI ",
         "3"},
        {"blanks inside value kept", "[S]\nK= a b \n", "S", "K", "a b"},
        {"empty value", "[S]\nK=\n", "S", "K", ""},
        {"first duplicate key wins", "[S]\nK=1\nK=2\n", "S", "K", "1"},
        {"first duplicate section wins", "[S]\nA=1\n[s]\nA=2\nB=3\n", "S", "B", std::nullopt},
        {"key of another section", "[S]\nA=1\n[T]\nB=2\n", "S", "B", std::nullopt},
        {"missing section", "[S]\nA=1\n", "T", "A", std::nullopt},
        {"missing key", "[S]\nA=1\n", "S", "B", std::nullopt},
        {"key before any section", "A=1\n[S]\n", "S", "A", std::nullopt},
        {"value holds equals signs", "[S]\nK=a=b\n", "S", "K", "a=b"},
        {"CRLF", "[S]\r\nK=v\r\n", "S", "K", "v"},
        {"no newline at end", "[S]\nK=v", "S", "K", "v"},
        {"UTF-8 BOM", "\xEF\xBB\xBF[S]\nK=v\n", "S", "K", "v"},
        {"UTF-16LE", utf16File("[S]\r\nK=\xE6\x97\xA5\xF0\x9F\x98\x80\r\n"), "S", "K",
         "\xE6\x97\xA5\xF0\x9F\x98\x80"},
        {"comment is no key", "[S]\n;K=1\nK=2\n", "S", "K", "2"},
        {"header without bracket ends nothing", "[S]\n[T\nK=1\n", "S", "K", "1"},
        {"line without equals", "[S]\nnothing here\nK=1\n", "S", "K", "1"},
        {"NUL and invalid UTF-8 around", "[S]\n\0\xFF\xC3=x\nK=\xFE\n"s, "S", "K", "\xFE"},
        {"non-ASCII names compare bytes", "[\xC3\xA9]\nK=1\n", "\xC3\x89", "K", std::nullopt},
        {"nested group", "[L][1][A]\nK=1\n[L][1][B]\nK=2\n", "L][1][B", "K", "2"},
        {"nested group is not its parent", "[L][1]\nK=1\n", "L", "K", std::nullopt},
        {"text after a header is no group", "[S] [T]\nK=1\n", "S", "K", "1"},
    };
    for (const ReadCase& c : cases) {
        const IniDocument doc = parseIni(c.file);
        const auto value = findIniValue(doc, c.section, c.key);
        EXPECT_EQ(value ? std::optional<std::string>(*value) : std::nullopt, c.expected) << c.name;
        // This holds for malformed input too: lines the parser cannot use must survive, or saving
        // one setting would damage them.
        EXPECT_EQ(serializeIni(doc), c.file) << c.name << ": parsing alone changes bytes";
    }
}

struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    // Stored only up to its first line break, so "v\n[Evil]\nX=1" writes K=v and cannot add a
    // section of its own.
    const char* value;
    std::string after;
};

// A new key goes after the last non-blank line of its section, leaving the blank lines before the
// next header. Appending B=2 to "[S]\nA=1" adds the line break between the two but none at the
// end, whereas a new section does end with one.
TEST(IniText, WritesChangeOnlyTheirKey) {
    const WriteCase cases[] = {
        {"replace keeps comments and order", "; top\n[S]\nA=1\n; c\nB=2\n\n[T]\nA=9\n", "s", "a",
         "5", "; top\n[S]\nA=5\n; c\nB=2\n\n[T]\nA=9\n"},
        {"replace keeps key spelling and indent", "[S]\n  Key = old\n", "S", "KEY", "new",
         "[S]\n  Key =new\n"},
        {"add after last non-blank line", "[S]\nA=1\n\n\n[T]\n", "S", "B", "2",
         "[S]\nA=1\nB=2\n\n\n[T]\n"},
        {"add to empty section", "[S]\n\n[T]\nX=1\n", "S", "B", "2", "[S]\nB=2\n\n[T]\nX=1\n"},
        {"add section at end", "[S]\nA=1\n", "T", "B", "2", "[S]\nA=1\n[T]\nB=2\n"},
        {"add section to file without final newline", "[S]\nA=1", "T", "B", "2",
         "[S]\nA=1\n[T]\nB=2\n"},
        {"add key to last line without newline", "[S]\nA=1", "S", "B", "2", "[S]\nA=1\nB=2"},
        {"new file", "", "S", "K", "v", "[S]\nK=v\n"},
        {"CRLF kept", "[S]\r\nA=1\r\n", "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
        {"replace in CRLF", "[S]\r\nA=1\r\n", "S", "A", "2", "[S]\r\nA=2\r\n"},
        {"UTF-8 BOM kept", "\xEF\xBB\xBF[S]\n", "S", "K", "v", "\xEF\xBB\xBF[S]\nK=v\n"},
        {"UTF-16LE kept", utf16File("[S]\r\nA=1\r\n"), "S", "B", "\xE6\x97\xA5",
         utf16File("[S]\r\nA=1\r\nB=\xE6\x97\xA5\r\n")},
        {"value cut at line break", "[S]\n", "S", "K", "v\n[Evil]\nX=1", "[S]\nK=v\n"},
        {"first duplicate section written", "[S]\nA=1\n[S]\nB=2\n", "S", "B", "3",
         "[S]\nA=1\nB=3\n[S]\nB=2\n"},
        {"nested group added beside its sibling", "[L][1][A]\nK=1\n", "L][1][B", "K", "2",
         "[L][1][A]\nK=1\n[L][1][B]\nK=2\n"},
        {"odd lines kept", "[S\nno equals\n\0\xFF=\n[S]\nA=1\n"s, "S", "A", "2",
         "[S\nno equals\n\0\xFF=\n[S]\nA=2\n"s},
    };
    for (const WriteCase& c : cases) {
        IniDocument doc = parseIni(c.before);
        // A value that had to be cut still counts as written.
        EXPECT_TRUE(setIniValue(doc, c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(serializeIni(doc), c.after) << c.name;
    }
}

// Such names would read back as something else: key "K=1" with value "v" gives the line K=1=v,
// which is key K with value "1=v".
TEST(IniText, RefusesNamesNoLineCanHold) {
    const std::pair<const char*, const char*> names[] = {
        {"S]x", "K"}, {"S][T]x", "K"}, {"S\nT", "K"}, {"S", "K=1"}, {"S", "K\rL"},
        {"S", ""},    {"S", ";K"},   {"S", "[K"},
    };
    for (const auto& [section, key] : names) {
        IniDocument doc = parseIni("[S]\nA=1\n");
        EXPECT_FALSE(setIniValue(doc, section, key, "v")) << section << " / " << key;
        // A refusal must leave the document as it was, with no half-made section or key.
        EXPECT_EQ(serializeIni(doc), "[S]\nA=1\n");
    }
}

TEST(IniText, Utf16FileWithOddByteAndLoneSurrogateRoundTrips) {
    // "[S]\n" then a lone high surrogate, then one stray byte.
    const std::string file = "\xFF\xFE[\0S\0]\0\n\0\x01\xD8\x7F"s;
    IniDocument doc = parseIni(file);
    EXPECT_EQ(serializeIni(doc), file);
    ASSERT_TRUE(setIniValue(doc, "S", "K", "v"));
    // Parsed again from the written bytes, so the new key is shown to stand on a line of its own
    // after the damaged text.
    const IniDocument again = parseIni(serializeIni(doc));
    EXPECT_EQ(findIniValue(again, "S", "K"), "v");
    // Ten bytes are the mark (2) and the four units of "[S]\n" (8).
    EXPECT_EQ(serializeIni(again).substr(0, 10), file.substr(0, 10));
}

TEST(Utf16, CutCountsUtf16UnitsAndKeepsSequencesWhole) {
    const struct {
        std::string text;
        // An upper limit, not an exact length: "a" plus an emoji is 1 + 2 units, so a limit of 2
        // leaves one unit and 3 keeps everything.
        std::size_t units;
        std::string expected;
    } cases[] = {
        {"12345", 4, "1234"},
        {"100", 2, "10"},
        {"abc", 0, ""},
        {"abc", 10, "abc"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 1, "\xE6\x97\xA5"}, // two BMP characters, one unit each
        {"a\xF0\x9F\x98\x80", 2, "a"},                   // a pair is not split
        {"a\xF0\x9F\x98\x80", 3, "a\xF0\x9F\x98\x80"},
        {"\xE6\x97", 1, "\xE6"}, // a truncated sequence counts by byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutToUtf16Units(c.text, c.units), c.expected) << c.text << " " << c.units;
}

} // namespace
} // namespace orbo
