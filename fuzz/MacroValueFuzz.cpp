// Any text decodes into a record without touching memory outside it, and the record's encoding
// is stable: decoding it and encoding again gives the same text.
#include "macros/MacroValue.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    orbo::MacroRecord record;
    orbo::decodeMacroValue(text, record);
    const std::string encoded = orbo::encodeMacroValue(record);
    if (encoded.size() != orbo::MacroValueLength ||
        encoded.find_first_not_of("0123456789") != std::string::npos)
        __builtin_trap();

    orbo::MacroRecord again;
    orbo::decodeMacroValue(encoded, again);
    if (orbo::encodeMacroValue(again) != encoded)
        __builtin_trap();
    return 0;
}
