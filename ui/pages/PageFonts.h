#pragma once
// The faces and sizes of the main window's texts. The backend substitutes installed faces.

#include "platform/Canvas.h"

namespace orbo {

inline const FontSpec TEXT_FONT{"Consolas", 14};
inline const FontSpec SMALL_FONT{"Consolas", 12};
inline const FontSpec SECOND_LANGUAGE_FONT{"宋体", 12};

// uiLanguage: 1 English, 0 the second language.
inline const FontSpec& uiFont(int uiLanguage) {
    return uiLanguage != 0 ? TEXT_FONT : SECOND_LANGUAGE_FONT;
}

} // namespace orbo
