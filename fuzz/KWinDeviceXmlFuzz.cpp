// Any bytes as KWin's introspection of an input device: the scanner ends on every input without
// reading past it, and every property name and type it gives is text of the input inside one
// attribute's quotes.
#include "platform/linux/DBusInterfaceXml.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    for (const char* interface : {"org.kde.KWin.InputDevice", "org.kde.KWin.InputDeviceManager"}) {
        const auto properties = orbo::linux_os::introspectedProperties(xml, interface);
        if (!properties)
            continue;
        check(xml.find(interface) != std::string_view::npos);
        for (const auto& [name, type] : *properties)
            check(xml.find(name) != std::string_view::npos &&
                  xml.find(type) != std::string_view::npos && name.find('"') == std::string::npos &&
                  type.find('"') == std::string::npos);
    }
    return 0;
}
