#pragma once
// Where the layout files of each UI language lie in the skin folder.

#include "app/UiLanguage.h"

#include <string>
#include <string_view>

namespace orbo {

// Each name starts with a slash because paths are built by plain concatenation: skin folder, then
// language folder, then file.
struct SkinFileNames {
    std::string_view folder;
    std::string_view main;
    std::string_view advanced;
    std::string_view colour;
    std::string_view warning;
};

inline constexpr LanguagePair<SkinFileNames> SKIN_FILES{
    {"/INI_EN", "/skin_main_en.ini", "/skin_advance_en.ini", "/skin_color_en.ini",
     "/LBWarning_en.ini"},
    {"/INI_CN", "/skin_main.ini", "/skin_advance.ini", "/skin_color.ini", "/LBWarning.ini"}};

inline std::string skinIniDir(const std::string& skinsDir, UiLanguage language) {
    return skinsDir + std::string(SKIN_FILES.in(language).folder);
}

} // namespace orbo
