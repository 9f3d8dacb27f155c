#pragma once
// Fonts as the skin names them, and the one question asked of a font without drawing: how much
// room a text takes. Menus size their items with it; every Canvas answers it too.

#include "platform/Geometry.h"

#include <string>
#include <string_view>

namespace orbo {

struct FontSpec {
    std::string face; // the skin's face name; the backend substitutes an installed one
    int height = 12;  // character height in pixels
    bool bold = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual Size textExtent(std::string_view text, const FontSpec& font) = 0;
};

} // namespace orbo
