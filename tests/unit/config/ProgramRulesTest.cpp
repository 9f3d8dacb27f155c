#include "config/ProgramRules.h"

#include "ConfigFixture.h"
#include "base/Utf16.h"

namespace orbo {
namespace {

class ProgramRulesTest : public ConfigFixture {
protected:
    std::string path() const { return state.paths.programsPath(); }
};

TEST_F(ProgramRulesTest, RulesComeBackAsWrittenAndAMissingFileHasNoneWithTheFeatureOn) {
    const ProgramRules none = readProgramRules(files, path());
    EXPECT_TRUE(none.enabled);
    EXPECT_TRUE(none.rules.empty());

    ProgramRules rules{false, {{"Game", 3}, {"ゲーム.exe", 5}, {"a=b", 1}}};
    ASSERT_TRUE(writeProgramRules(files, path(), rules));
    const ProgramRules read = readProgramRules(files, path());
    EXPECT_FALSE(read.enabled);
    ASSERT_EQ(read.rules.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.rules[i].program, rules.rules[i].program);
        EXPECT_EQ(read.rules[i].config, rules.rules[i].config);
    }
    // Fewer rules later: the entries past the count are not read back.
    rules.rules.resize(1);
    ASSERT_TRUE(writeProgramRules(files, path(), rules));
    EXPECT_EQ(readProgramRules(files, path()).rules.size(), 1u);
}

TEST_F(ProgramRulesTest, AFileEditedByHandGivesOnlyItsGoodEntries) {
    put(path(), "[Programs]\nCount=7\n"
                "Program1=Game\nConfig1=2\n"
                "Program2=broken\nConfig2=6\n"
                "Program3=GAME\nConfig3=4\n" // the same program again
                "Program4=\xC3\x28\nConfig4=1\n"
                "Program5=none\nConfig5=x\n"
                "Program6=editor\nConfig6=5\n"
                "Program7=\nConfig7=1\n");
    const ProgramRules read = readProgramRules(files, path());
    EXPECT_TRUE(read.enabled);
    ASSERT_EQ(read.rules.size(), 2u);
    EXPECT_EQ(read.rules[0].program, "Game");
    EXPECT_EQ(read.rules[0].config, 2);
    EXPECT_EQ(read.rules[1].program, "editor");
    EXPECT_EQ(read.rules[1].config, 5);
}

TEST(ProgramRules, MatchesClassOrExecutableWithoutRegardToCase) {
    ProgramRules rules{true, {{"Game", 2}, {"tool.bin", 4}}};
    EXPECT_EQ(ruleFor(rules, {"gAME", "", "", 0}), 2);
    EXPECT_EQ(ruleFor(rules, {"Other", "TOOL.BIN", "", 0}), 4);
    EXPECT_EQ(ruleFor(rules, {"Games", "tool", "Game", 0}), std::nullopt); // never the title
    EXPECT_EQ(ruleFor(rules, {}), std::nullopt);
    rules.enabled = false;
    EXPECT_EQ(ruleFor(rules, {"Game", "", "", 0}), std::nullopt);
}

TEST(ProgramRules, SetRuleAddsChangesAndRemoves) {
    ProgramRules rules;
    EXPECT_TRUE(setRule(rules, "Game", 2));
    EXPECT_TRUE(setRule(rules, "GAME", 3)); // the same program
    ASSERT_EQ(rules.rules.size(), 1u);
    EXPECT_EQ(rules.rules[0].config, 3);
    EXPECT_FALSE(setRule(rules, "Game", 6));
    EXPECT_FALSE(setRule(rules, " Game", 1));
    EXPECT_TRUE(setRule(rules, "game", 0));
    EXPECT_TRUE(rules.rules.empty());
    for (int i = 0; i < kMostProgramRules; ++i)
        ASSERT_TRUE(setRule(rules, "p" + std::to_string(i), 1));
    EXPECT_FALSE(setRule(rules, "one too many", 1));
    EXPECT_TRUE(setRule(rules, "p0", 5)); // a change still fits
}

TEST(ProgramRules, CommandLineArguments) {
    struct Case {
        const char* text;
        bool good;
        const char* program;
        int config;
    };
    const Case cases[] = {
        {"Game=3", true, "Game", 3}, {"Game=", true, "Game", 0},   {"a=b=5", true, "a=b", 5},
        {"Game=6", false, "", 0},    {"Game=0", false, "", 0},     {"Game=12", false, "", 0},
        {"Game", false, "", 0},      {"=3", false, "", 0},         {"Game =3", false, "", 0},
        {"Ga\tme=3", false, "", 0},  {"\xFF\xFE=1", false, "", 0}, {"Game=+3", false, "", 0},
    };
    for (const Case& c : cases) {
        const auto parsed = parseRuleArgument(c.text);
        ASSERT_EQ(parsed.has_value(), c.good) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->program, c.program) << c.text;
            EXPECT_EQ(parsed->config, c.config) << c.text;
        }
    }
    EXPECT_TRUE(isProgramName(std::string(kProgramNameBytes, 'x')));
    EXPECT_FALSE(isProgramName(std::string(kProgramNameBytes + 1, 'x')));
}

TEST(Utf8, WellFormedTextOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"plain", true},
        {"\xC3\xA9", true},
        {"\xE3\x82\xB2", true},
        {"\xF0\x9F\x8E\xAE", true},
        {"\xC3", false},
        {"\xC0\xAF", false},
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"\x80", false},
        {"a\xE3\x82", false},
    };
    for (const auto& [text, good] : cases)
        EXPECT_EQ(isValidUtf8(text), good) << text;
}

} // namespace
} // namespace orbo
