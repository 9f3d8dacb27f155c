/*
 * Reads and writes the pointer speed by running the gsettings tool, with the AccelSpeed functions
 * converting between its number and the program's scale.
 */
#include "platform/linux/GSettingsPointerSpeed.h"

#include "config/AccelSpeed.h"
#include "platform/linux/RunTool.h"

#include <charconv>

namespace orbo::linux_os {

namespace {

constexpr const char* kTool = "gsettings";
constexpr const char* kSchema = "org.gnome.desktop.peripherals.mouse";
constexpr const char* kKey = "speed";

} // namespace

std::string GSettingsPointerSpeed::name() const {
    return std::string("GSettings ") + kSchema + " " + kKey;
}

std::optional<int> GSettingsPointerSpeed::read() {
    const ToolResult result = runTool({kTool, "get", kSchema, kKey});
    if (!result.succeeded())
        return failed(result.failure(kTool));
    // The value prints as a GVariant double: "0.0", "-0.25", "1.0".
    double accel = 0;
    const char* begin = result.out.data();
    // from_chars stops after the number, so the newline that follows does no harm, and it expects
    // a decimal point whatever the locale. Empty or non-numeric output gives an error.
    const auto [end, error] = std::from_chars(begin, begin + result.out.size(), accel);
    // The message quotes the first line only, to stay on one line itself.
    if (error != std::errc())
        return failed("gsettings gave \"" + result.out.substr(0, result.out.find('\n')) + "\"");
    succeeded();
    return pointerSpeedOf(accel);
}

bool GSettingsPointerSpeed::write(int speed) {
    return writeWithTool({kTool, "set", kSchema, kKey, accelSpeedText(accelSpeedOf(speed))});
}

} // namespace orbo::linux_os
