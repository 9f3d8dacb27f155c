#pragma once
// The image files of the skin folder, the same for both UI languages. Every state image of a
// surface has the same size and layout, so a control's look in a state is its rectangle cut from
// that state's image.

#include <array>
#include <string>
#include <string_view>

namespace orbo {

inline constexpr std::string_view MAIN_MASK = "/main_mask.jpg";
inline constexpr std::string_view MENU_MASK = "/menu_mask.jpg";
inline constexpr std::string_view SUB_MENU_MASK = "/advanced menu_mask.jpg";
inline constexpr std::string_view WARNING_MASK = "/warning_mask.jpg";

struct ImageSetNames {
    std::string_view normal;
    std::string_view over;
    std::string_view down; // empty for a surface without a pressed look
};

inline constexpr ImageSetNames MAIN_PAGE_IMAGES{"/main_normal.jpg", "/main_over.jpg",
                                                "/main_down.jpg"};
inline constexpr ImageSetNames ADVANCED_PAGE_IMAGES{"/advanced_normal.jpg", "/advanced_over.jpg",
                                                    "/advanced_down.jpg"};
inline constexpr ImageSetNames COLOUR_PAGE_IMAGES{"/color_normal_gray.jpg",
                                                  "/color_over_yellow.jpg", "/color_down_blue.jpg"};
inline constexpr ImageSetNames MENU_IMAGES{"/menu_normal.jpg", "/menu_over.jpg", "/menu_down.jpg"};
inline constexpr ImageSetNames SUB_MENU_IMAGES{
    "/advanced menu_normal.jpg", "/advanced menu_over.jpg", "/advanced menu_down.jpg"};
inline constexpr ImageSetNames WARNING_IMAGES{"/warning_normal.jpg", "/warning_over.jpg", ""};

// The pictures of the popups: the function pickers and the warning.
inline constexpr std::array<std::string_view, 11> POPUP_IMAGES{
    MENU_MASK,     MENU_IMAGES.normal,     MENU_IMAGES.over,     MENU_IMAGES.down,
    SUB_MENU_MASK, SUB_MENU_IMAGES.normal, SUB_MENU_IMAGES.over, SUB_MENU_IMAGES.down,
    WARNING_MASK,  WARNING_IMAGES.normal,  WARNING_IMAGES.over,
};

// Full-window pictures of the colour page whose preview area shows lighting colours 2..6;
// colours 0 and 1 use the page's over and down images.
inline constexpr std::array<std::string_view, 5> COLOUR_PREVIEW_IMAGES{
    "/color_pink.jpg", "/color_green.jpg", "/color_red.jpg", "/color_cyan.jpg", "/color_white.jpg"};

// The full path of a skin image: the skin folder joined with its name.
inline std::string skinImagePath(const std::string& skinsDir, std::string_view name) {
    return skinsDir + std::string(name);
}

} // namespace orbo
