#pragma once
// The font of the main window's texts in each UI language.

#include "app/UiLanguage.h"
#include "ui/skin/SkinFonts.h"

namespace orbo {

inline const FontSpec& uiFont(UiLanguage language) {
    return *LanguagePair<const FontSpec*>{&TEXT_FONT, &SECOND_LANGUAGE_FONT}.in(language);
}

// The few texts laid out small: smaller only in English, whose font is the larger.
inline const FontSpec& smallTextFont(UiLanguage language) {
    return *LanguagePair<const FontSpec*>{&SMALL_FONT, &SECOND_LANGUAGE_FONT}.in(language);
}

} // namespace orbo
