#pragma once
// A fresh temporary folder laid out as an installed program: the shipped configuration and macro
// files under usr/share, the program's name under usr/bin and an empty configuration home; the
// paths the program chooses there. The destructor removes it all.

#include "app/Paths.h"
#include "tests/common/TempFolder.h"

#include <filesystem>
#include <string>

namespace orbo::test {

class InstalledLayout {
public:
    explicit InstalledLayout(const std::string& prefix) : folder_(prefix) {
        const std::filesystem::path data = dir_ / "usr/share/ORBO_GMouse";
        std::filesystem::create_directories(data / "skins/config");
        const std::filesystem::path shipped = std::filesystem::path(ORBO_SOURCE_DIR) / "data";
        std::filesystem::copy(shipped / "skins/config/config.ini",
                              data / "skins/config/config.ini");
        for (const char* file : {"Macro_EN.dat", "Macro_CN.dat", "constMacro.dat"})
            std::filesystem::copy(shipped / file, data / file);
        paths_ = choosePaths(
            {(dir_ / "usr/bin/ORBO_GMouse").string(), false, false, configHome().string()});
    }
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path configHome() const { return dir_ / "home/.config"; }
    const Paths& paths() const { return paths_; }

private:
    TempFolder folder_;
    const std::filesystem::path& dir_ = folder_.path();
    Paths paths_;
};

} // namespace orbo::test
