// Any line on --simulate-input: the reader ends on every input without reading past it, says why
// whenever it takes no command, gives only commands the mouse has, and reads the command it took
// the same way again when written out plainly, with blanks around it.
#include "platform/sim/SimulationInput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

std::string plainly(const orbo::sim::SimInputCommand& command) {
    using Kind = orbo::sim::SimInputCommand::Kind;
    switch (command.kind) {
    case Kind::Press:
        return "press " + std::to_string(command.value);
    case Kind::Release:
        return "release " + std::to_string(command.value);
    case Kind::Dpi:
        return "dpi " + std::to_string(command.value);
    case Kind::Unplug:
        return "unplug";
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Kind = orbo::sim::SimInputCommand::Kind;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const orbo::sim::ParsedSimInput parsed = orbo::sim::parseSimInputLine(line);
    if (!parsed.command)
        return 0;
    check(parsed.error.empty());
    const auto& command = *parsed.command;
    switch (command.kind) {
    case Kind::Press:
    case Kind::Release:
        check(command.value >= 0 && command.value <= 15);
        break;
    case Kind::Dpi:
        check(command.value >= 0 && command.value <= 5);
        break;
    case Kind::Unplug:
        check(command.value == 0);
        break;
    }
    const auto again = orbo::sim::parseSimInputLine(" \t" + plainly(command) + " \r\n");
    check(again.command && again.command->kind == command.kind &&
          again.command->value == command.value);
    return 0;
}
