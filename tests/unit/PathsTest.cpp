#include "app/Paths.h"

#include <gtest/gtest.h>

namespace orbo {
namespace {

TEST(Paths, DerivedFromTheExecutableFolder) {
    const Paths p = makePaths(exeDirOf("/opt/orbo/ORBO_GMouse"));
    EXPECT_EQ(p.exeDir, "/opt/orbo");
    EXPECT_EQ(p.skinsDir, "/opt/orbo/skins");
    EXPECT_EQ(p.configPath, "/opt/orbo/skins/config/config.ini");
    EXPECT_EQ(p.macroFileEn(), "/opt/orbo/Macro_EN.dat");
    EXPECT_EQ(p.macroFileCn(), "/opt/orbo/Macro_CN.dat");
    EXPECT_EQ(p.constMacroFile(), "/opt/orbo/constMacro.dat");
    EXPECT_EQ(p.langMacroFile(UiLanguage::English), p.macroFileEn());
    EXPECT_EQ(p.langMacroFile(UiLanguage::Second), p.macroFileCn());
}

TEST(Paths, ExecutableWithoutSeparatorGivesEmptyFolder) {
    const Paths p = makePaths(exeDirOf("ORBO_GMouse"));
    EXPECT_EQ(p.exeDir, "");
    EXPECT_EQ(p.configPath, "/skins/config/config.ini");
}

} // namespace
} // namespace orbo
