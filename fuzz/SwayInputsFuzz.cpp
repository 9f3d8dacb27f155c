// Any bytes as swaymsg's list of input devices: the reader ends on every input without reading
// past it, and blanks around a text it takes change nothing.
#include "platform/linux/JsonText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = orbo::linux_os::parseJson(text);
    if (!value)
        return 0;
    // Blanks around the whole document change nothing.
    const auto padded = orbo::linux_os::parseJson(" \n" + std::string(text) + "\t ");
    check(padded.has_value() && padded->kind == value->kind &&
          padded->items.size() == value->items.size() &&
          padded->members.size() == value->members.size());
    return 0;
}
