#pragma once
// Where the program finds its files. Run from the build tree, everything hangs off the folder of
// the running executable, as it always has. Installed, the shipped data (skins, templates, the
// constant macros) is read from the prefix's share folder and the user's own files live in the
// user's configuration folder, seeded once from the shipped copies. This file alone decides.

#include "app/UiLanguage.h"

#include <optional>
#include <string>
#include <string_view>

namespace orbo {

struct Paths {
    std::string exeDir;     // folder of the command users run, no trailing separator
    std::string dataDir;    // shipped data: exeDir, or <prefix>/share/ORBO_GMouse when installed
    std::string userDir;    // the user's files: exeDir, or $XDG_CONFIG_HOME/ORBO_GMouse when installed
    std::string skinsDir;   // dataDir + "/skins"
    std::string configPath; // skinsDir + "/config/config.ini", or userDir + "/config.ini" installed
    // Why the user's folder may not be used (others could change it), with what to do about it;
    // empty when it may. Nothing is read from it or written to it then.
    std::string userDirUnsafe;

    std::string macroFileEn() const { return userDir + "/Macro_EN.dat"; }
    std::string macroFileCn() const { return userDir + "/Macro_CN.dat"; }
    std::string constMacroFile() const { return dataDir + "/constMacro.dat"; }
    // The program profiles' rules; made by their first change.
    std::string programsPath() const { return userDir + "/programs.ini"; }
    // The folder the file dialogs used last; made by the first choice in one of them.
    std::string dialogsPath() const { return userDir + "/dialogs.ini"; }
    // The user macros of the language's UI.
    std::string langMacroFile(UiLanguage language) const {
        return LanguagePair<std::string>{macroFileEn(), macroFileCn()}.in(language);
    }
    // The shipped configuration, from which the user's is seeded.
    std::string shippedConfigPath() const { return skinsDir + "/config/config.ini"; }
    bool installed() const { return userDir != dataDir; }
};

// The text before the last separator of the executable's path; empty when there is none, so that
// every derived path then begins with a separator.
std::string exeDirOf(std::string_view executablePath);

// The command users run (bin/ORBO_GMouse), from the path of the program it starts, which lies
// among the private executables. Everything the program finds hangs off the command's folder, as
// it did when the two were one; a path without a folder stays as it is.
std::string commandPathOf(std::string_view programPath);

// The build tree's layout: data and user files beside the executable.
Paths makePaths(std::string exeDir);

// What the choice of layout rests on, gathered from the running system.
struct PathsSetting {
    std::string executablePath;
    bool skinsBesideProgram = false; // the build lays out skins/ beside the program, the install does not
    bool programFolderWritable = false;
    std::string configHome; // the user's configuration folder ($XDG_CONFIG_HOME, ~/.config)
};

// The build tree's layout when the program runs from a writable folder with its skins beside it;
// otherwise the installed one. Shipped data then comes from the skins beside the program when they
// are there (a copied tree in a read-only folder), else from the prefix's share folder.
Paths choosePaths(const PathsSetting& setting);

// Copies each shipped user file (configuration, user macro files) that is missing from the
// user's folder; an existing file is never overwritten. Nothing to do in the build tree. A
// message naming what failed, or nothing.
std::optional<std::string> seedUserFiles(const Paths& paths);

} // namespace orbo
