/*
 * Loads the shipped configuration file through the program's own readers and checks its contents.
 * One test covers the values read at start; the other reads every listed profile section and
 * template, checks each by itself and then compares the user configurations with one another.
 */
#include "app/AppState.h"
#include "config/ConfigFile.h"
#include "config/Profile.h"
#include "config/ProfileSanitiser.h"
#include "platform/linux/IniFileStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orbo {
namespace {

const std::string configPath = std::string(ORBO_SHIPPED_DIR) + "/skins/config/config.ini";

TEST(ShippedConfig, StartsWithTheFirstConfigurationInEnglish) {
    IniFileStore files;
    AppState state;
    readInitValues(state, files, configPath);
    EXPECT_EQ(state.currentConfig.load(), 1);
    EXPECT_EQ(state.uiLanguage.load(), UiLanguage::English);
}

TEST(ShippedConfig, EveryProfileAndTemplateKeepsTheInvariantsAndTheRanges) {
    IniFileStore files;
    std::vector<std::string> sections;
    // The upper bound includes the applied configuration, which is stored under a numbered section
    // like the others.
    for (int n = 1; n <= kAppliedConfig; ++n)
        sections.push_back(configSectionName(n));
    for (int n = 2; n <= kUserConfigs; ++n)
        sections.push_back(templateSectionName(n, UiLanguage::Second));
    sections.push_back(templateSectionName(5, UiLanguage::English));

    std::vector<Profile> userProfiles;
    for (const std::string& section : sections) {
        Profile profile;
        ASSERT_TRUE(readProfileSection(files, configPath, section, profile)) << section;
        // A profile already in range with its invariants kept comes out of the sanitiser as it
        // went in.
        Profile sanitised = profile;
        // The sanitiser works on a copy, so any correction it makes shows up as a difference from
        // the profile as read.
        sanitiseLoadedProfile(sanitised);
        EXPECT_EQ(sanitised, profile) << section;
        const auto& slots = profile.buttonFunction;
        EXPECT_TRUE(std::any_of(slots.begin(), slots.end(), [](const auto& code) {
            return code.load() == kPrimaryClick;
        })) << section;
        EXPECT_TRUE(profile.dpiLevelEnabled[profile.dpiLevel.load()].load()) << section;
        EXPECT_NE(cycleColourMask(profile), 0) << section;
        // The applied configuration is left out because it may equal one of the user's, which
        // would break the comparison of pairs below.
        if (section.starts_with("Config") && section != configSectionName(kAppliedConfig))
            userProfiles.push_back(profile);
    }
    ASSERT_EQ(userProfiles.size(), 5u);
    // Starting b after a compares each pair once: 4 + 3 + 2 + 1 = 10 comparisons for five
    // profiles.
    for (std::size_t a = 0; a < userProfiles.size(); ++a) {
        for (std::size_t b = a + 1; b < userProfiles.size(); ++b)
            EXPECT_NE(userProfiles[a], userProfiles[b]) << "Config" << a + 1 << " Config" << b + 1;
    }
}

} // namespace
} // namespace orbo
