#pragma once
// The outside view of the simulated mouse: the lines of its report log, and the commands by which
// another process plays the mouse's buttons ("press 4", "dpi 2", "unplug").

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orbo::sim {

class SimulatedMouse;

// "<ms> <bytes>": milliseconds since the log began, then the bytes in upper-case hex, one space
// between them.
std::string reportLogLine(std::chrono::milliseconds sinceStart, std::span<const std::uint8_t> bytes);

struct SimInputCommand {
    enum class Kind { Press, Release, Dpi, Unplug };
    Kind kind = Kind::Press;
    int value = 0; // the hardware button id for Press and Release, the new level for Dpi
};

struct ParsedSimInput {
    std::optional<SimInputCommand> command; // none for a blank line, a comment or an error
    std::string error;                      // why the line was not understood; empty when it was
};

// One line of the input file: "press CODE", "release CODE" (CODE the hardware button id 0..15),
// "dpi LEVEL" (0..5), "unplug"; blank lines and lines starting with "#" are skipped.
ParsedSimInput parseSimInputLine(std::string_view line);

// Plays a command on the mouse, once its input queue has room; false with the reason when the
// mouse cannot do it.
bool playSimInput(SimulatedMouse& mouse, const SimInputCommand& command, std::string& error);

} // namespace orbo::sim
