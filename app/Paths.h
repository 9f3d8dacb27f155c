#pragma once
// Where the program finds its files: everything hangs off the folder of the running executable.

#include "app/UiLanguage.h"

#include <string>
#include <string_view>

namespace orbo {

struct Paths {
    std::string exeDir;     // folder of the executable, no trailing separator
    std::string skinsDir;   // exeDir + "/skins"
    std::string configPath; // skinsDir + "/config/config.ini"

    std::string macroFileEn() const { return exeDir + "/Macro_EN.dat"; }
    std::string macroFileCn() const { return exeDir + "/Macro_CN.dat"; }
    std::string constMacroFile() const { return exeDir + "/constMacro.dat"; }
    // The user macros of the language's UI.
    std::string langMacroFile(UiLanguage language) const {
        return language == UiLanguage::English ? macroFileEn() : macroFileCn();
    }
};

// The text before the last separator of the executable's path; empty when there is none, so that
// every derived path then begins with a separator.
std::string exeDirOf(std::string_view executablePath);

Paths makePaths(std::string exeDir);

} // namespace orbo
