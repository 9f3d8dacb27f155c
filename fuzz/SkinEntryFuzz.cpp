// Skin layout values are outside input: any text must split into seven fields without reading
// outside it, the first six never hold a comma, and the seventh is always a tail of the value.
#include "ui/skin/SkinEntry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    const orbo::SplitSkinValue split = orbo::splitSkinValue(value);
    const auto commas = std::count(value.begin(), value.end(), ',');
    if (split.tooManyCommas != (commas > 6))
        __builtin_trap();
    for (int i = 0; i < 6; ++i) {
        if (split.fields[i].find(',') != std::string::npos)
            __builtin_trap();
        orbo::skinNumber(split.fields[i]);
    }
    if (!value.ends_with(split.fields[6]))
        __builtin_trap();
    if (commas == 0 && split.fields[0] != value)
        __builtin_trap();
    return 0;
}
