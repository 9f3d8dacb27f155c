#pragma once
// The UI language selects every text pair, the skin layout folder, the macro file, the popup menus
// and the fonts. Stored in the configuration file as "VER_SEL": 1 for English, 0 for the second.

#include <cstdint>

namespace orbo {

enum class UiLanguage : std::uint8_t { Second = 0, English = 1 };

} // namespace orbo
