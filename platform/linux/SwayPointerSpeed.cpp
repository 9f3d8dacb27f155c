/*
 * Reads and sets the pointer speed by running swaymsg, converting between the program's
 * whole-number speed and libinput's fractional acceleration. Reading takes the JSON device list
 * and reports a single device, while writing addresses every pointer at once.
 */
#include "platform/linux/SwayPointerSpeed.h"

#include "config/AccelSpeed.h"
#include "platform/linux/JsonText.h"
#include "platform/linux/RunTool.h"

namespace orbo::linux_os {

namespace {

constexpr const char* kTool = "swaymsg";

// The acceleration of the first pointer device in swaymsg's device list.
std::optional<double> firstPointerSpeed(const JsonValue& devices) {
    // Devices without libinput settings or without a numeric acceleration are passed over, so a
    // pointer that cannot be adjusted does not hide a later one that can.
    for (const JsonValue& device : devices.items) {
        const JsonValue* type = device.member("type");
        const JsonValue* libinput = device.member("libinput");
        const JsonValue* speed = libinput != nullptr ? libinput->member("accel_speed") : nullptr;
        if (type != nullptr && type->string == "pointer" && speed != nullptr &&
            speed->kind == JsonValue::Kind::Number)
            return speed->number;
    }
    return std::nullopt;
}

} // namespace

std::string SwayPointerSpeed::name() const {
    return "swaymsg input type:pointer accel_speed";
}

std::optional<int> SwayPointerSpeed::read() {
    const ToolResult result = runTool({kTool, "-t", "get_inputs", "--raw"});
    if (!result.succeeded())
        return failed(result.failure(kTool));
    // A tool that exits well may still print something else, so the text must parse and be an
    // array before it is searched.
    const auto devices = parseJson(result.out);
    if (!devices || devices->kind != JsonValue::Kind::Array)
        return failed("swaymsg gave no list of input devices");
    const auto speed = firstPointerSpeed(*devices);
    if (!speed)
        return failed("Sway has no pointer device with an acceleration");
    succeeded();
    return pointerSpeedOf(*speed);
}

bool SwayPointerSpeed::write(int speed) {
    return writeWithTool(
        {kTool, "input", "type:pointer", "accel_speed", accelSpeedText(accelSpeedOf(speed))});
}

} // namespace orbo::linux_os
