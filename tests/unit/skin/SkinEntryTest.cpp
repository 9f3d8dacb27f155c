/*
 * Checks how a skin value is cut into seven fields, how a field becomes a number, and how an entry
 * read from a profile file is reported when malformed. Splitting and number reading are tried on
 * tables of values, while readSkinEntry() runs on in-memory files and recorded dialogs, so the
 * message a user would get can be compared as text. The repeated fields of short values are wanted
 * results, to be kept when the splitting is changed.
 */
#include "ui/skin/SkinEntry.h"

#include "tests/doubles/MemoryProfileFiles.h"
#include "tests/doubles/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <climits>

namespace orbo {
namespace {

struct SplitCase {
    std::string value;
    SkinFields fields;
    bool tooManyCommas;
};

class SplitSkinValueTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitSkinValueTest, GivesTheFieldsStoredSkinsRelyOn) {
    const SplitSkinValue split = splitSkinValue(GetParam().value);
    EXPECT_EQ(split.fields, GetParam().fields);
    EXPECT_EQ(split.tooManyCommas, GetParam().tooManyCommas);
}

// A field ends at the next comma. When none is left the field stays empty and the next one starts
// again at the beginning: "Name, more" gives "Name" and nothing in turn, until the seventh field
// takes the whole line. A value without a comma goes whole into the first field and is not
// repeated.
INSTANTIATE_TEST_SUITE_P(
    Values, SplitSkinValueTest,
    testing::Values(
        SplitCase{"a,b,c,d,e,f,g", {"a", "b", "c", "d", "e", "f", "g"}, false},
        SplitCase{"a,b,c,d,e,f,", {"a", "b", "c", "d", "e", "f", ""}, false},
        SplitCase{"a,b,c,d,e,f,g,h", {"a", "b", "c", "d", "e", "f", "g,h"}, true},
        // Five commas: the sixth field is empty and the seventh is the whole line.
        SplitCase{"a,b,c,d,e,f", {"a", "b", "c", "d", "e", "", "a,b,c,d,e,f"}, false},
        SplitCase{
            "b,10,20,30,40,Text", {"b", "10", "20", "30", "40", "", "b,10,20,30,40,Text"}, false},
        // Four commas: the search starts over, so the sixth field is the first again.
        SplitCase{"a,b,c,d,e", {"a", "b", "c", "d", "", "a", "b,c,d,e"}, false},
        SplitCase{"b,10,20,30,40", {"b", "10", "20", "30", "", "b", "10,20,30,40"}, false},
        SplitCase{"abc", {"abc", "", "", "", "", "", ""}, false},
        SplitCase{"", {"", "", "", "", "", "", ""}, false},
        SplitCase{"Name, more", {"Name", "", "Name", "", "Name", "", "Name, more"}, false},
        SplitCase{",,,,,,", {"", "", "", "", "", "", ""}, false},
        SplitCase{"保存,1,2,3,4,設定 1,", {"保存", "1", "2", "3", "4", "設定 1", ""}, false}));

// Blanks and a sign may lead, and reading stops at the first character that is no digit. Without
// digits the result is 0. A number too big for an int is held at the int's limit.
TEST(SkinNumber, ReadsTheLeadingDecimalNumber) {
    const std::pair<std::string, int> cases[] = {{"12", 12},
                                                 {"12px", 12},
                                                 {"  -5", -5},
                                                 {"+7", 7},
                                                 {"abc", 0},
                                                 {"", 0},
                                                 {"-", 0},
                                                 {" \t42", 42},
                                                 {"99999999999", INT_MAX},
                                                 {"-99999999999", INT_MIN},
                                                 {"-2147483648", INT_MIN}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(skinNumber(text), number) << text;
}

TEST(ReadSkinEntry, ReportsMoreThanSixCommasAndKeepsTheRest) {
    sim::MemoryProfileFiles files;
    sim::RecordingDialogs dialogs;
    SkinReader reader{files, dialogs, {}};
    // Seven commas, one more than seven fields need: the seventh field keeps its own comma.
    files.writeValue("/s.ini", "BUTTONPOS", "7", "a,1,2,3,4,t,x,y");
    const SkinFields fields = readSkinEntry(reader, "/s.ini", "BUTTONPOS", 7);
    EXPECT_EQ(fields[5], "t");
    EXPECT_EQ(fields[6], "x,y");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "加载ini错误！");
}

TEST(ReadSkinEntry, SplitsOnlyTheFirst259Characters) {
    sim::MemoryProfileFiles files;
    sim::RecordingDialogs dialogs;
    SkinReader reader{files, dialogs, {}};
    // The commas beyond the cut would make the value malformed; they are never seen.
    files.writeValue("/s.ini", "FUN_STRING", "1", std::string(259, 'n') + ",,,,,,,");
    const SkinFields fields = readSkinEntry(reader, "/s.ini", "FUN_STRING", 1);
    // A shorter cut would fail here; splitting the whole value would find seven commas and fail
    // the next check.
    EXPECT_EQ(fields[0], std::string(259, 'n'));
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
} // namespace orbo
