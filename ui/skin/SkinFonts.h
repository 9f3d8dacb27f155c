#pragma once
// The three fonts the skin's texts are laid out for. The faces are the skin's; the backend
// substitutes installed faces that look alike.

#include "platform/Canvas.h"

namespace orbo {

inline const FontSpec TEXT_FONT{"Consolas", 14};        // English texts and controls
inline const FontSpec SMALL_FONT{"Consolas", 12};       // a few small English texts
inline const FontSpec SECOND_LANGUAGE_FONT{"宋体", 12}; // every text in the second language

} // namespace orbo
