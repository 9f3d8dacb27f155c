#pragma once
// The UI language selects every text pair, the skin layout folder, the macro file, the popup menus
// and the fonts. Stored in the configuration file as "VER_SEL": 1 for English, 0 for the second.

#include <cstdint>
#include <string_view>
#include <utility>

namespace orbo {

enum class UiLanguage : std::uint8_t { Second = 0, English = 1 };

// Whatever the UI has once per language, English first. `in` is the one place that chooses
// between them.
template <typename T> struct LanguagePair {
    T english;
    T second;

    constexpr const T& in(UiLanguage language) const& {
        return language == UiLanguage::English ? english : second;
    }
    // A pair made on the spot gives its text away rather than a reference that would outlive it.
    constexpr T in(UiLanguage language) && {
        return std::move(language == UiLanguage::English ? english : second);
    }
    friend constexpr bool operator==(const LanguagePair&, const LanguagePair&) = default;
};

using TextPair = LanguagePair<std::string_view>;

} // namespace orbo
