#include "macros/MacroValue.h"
#include "macros/KeyNames.h"
#include "macros/MacroName.h"
#include "tests/unit/macros/MacroRecords.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

MacroRecord fire() {
    MacroRecord r =
        test::recordWith(MacroModeRepeatCount, 3, {{4, ActionDown, 50}, {4, ActionUp, 30}});
    setMacroName(r, u"Fire");
    return r;
}

const std::string FireValue = "070000105000114000101000" + std::string(96, '0') + "001003000002" +
                              "065001050000" + "065002030000" + std::string(3036, '0');

TEST(MacroValue, WorkedExampleToTheCharacterAndBack) {
    const std::string value = encodeMacroValue(fire());
    EXPECT_EQ(value.size(), 3192u);
    EXPECT_EQ(value, FireValue);

    MacroRecord back;
    back.name.fill(0xAA); // every byte comes from the text
    decodeMacroValue(value, back);
    EXPECT_EQ(back, fire());
}

TEST(MacroValue, KeysTravelAsVirtualKeysAndMouseCodesUnchanged) {
    for (const KeyNameRow& row : keyNameTable()) {
        MacroRecord r;
        r.events[254] = {row.code, ActionDown};
        MacroRecord back;
        decodeMacroValue(encodeMacroValue(r), back);
        EXPECT_EQ(back.events[254].code, row.code == 118 ? 64 : row.code) << int(row.code);
    }
    MacroRecord mouse;
    mouse.events[0].code = MouseLeft;
    EXPECT_EQ(encodeMacroValue(mouse).substr(132, 3), "240");
}

TEST(MacroValue, DamagedFields) {
    const struct {
        std::string text;
        std::uint8_t mode; // field 40
    } cases[] = {
        {"999", 231}, {"-01", 255}, {"256", 0}, {"  7", 7}, {"+12", 12}, {"1x2", 1},
        {"abc", 0},   {"4", 4},     {"", 0},    {"-", 0},   {"0-1", 0},
    };
    // A value of digits, one with other ASCII characters and one with wider characters are each
    // read their own way; every field must read the same in all three.
    for (const std::string tail : {"", "x", "é"}) {
        for (const auto& c : cases) {
            MacroRecord r;
            r.mode = 99;
            decodeMacroValue(std::string(120, '0') + c.text + tail, r);
            EXPECT_EQ(r.mode, c.mode) << '"' << c.text << tail << '"';
        }
    }

    // A short value: the fields it lacks read 0.
    MacroRecord r = MacroRecord{};
    r.delays.fill(Le16{{1, 1}});
    decodeMacroValue(FireValue.substr(0, 150), r);
    EXPECT_EQ(macroName(r), "Fire");
    EXPECT_EQ(r.eventCount, 2);
    EXPECT_EQ(r.delays[0].get(), 50);
    EXPECT_EQ(r.events[1].action, ActionUp);
    EXPECT_EQ(r.delays[1].get(), 0);

    // Anything past the last field is ignored.
    MacroRecord longer;
    decodeMacroValue(FireValue + "123456", longer);
    EXPECT_EQ(longer, fire());
}

TEST(MacroValue, FieldsCountUtf16UnitsNotBytes) {
    // "é" is one unit: the field "é12" reads 0 and the next field starts right after it.
    MacroRecord r;
    decodeMacroValue(std::string(120, '0') + "é12" + "003", r);
    EXPECT_EQ(r.mode, 0);
    EXPECT_EQ(r.repeatCount.bytes[0], 3);
}

} // namespace
} // namespace orbo
