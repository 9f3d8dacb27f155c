/*
 * Turns text lines into commands and plays them on the simulated mouse, and formats its reports as
 * log lines. Parsing touches no mouse and checks the ranges, so playSimInput passes the values on
 * as they are.
 */
#include "platform/sim/SimulationInput.h"

#include "platform/sim/SimulatedMouse.h"

#include <charconv>
#include <cstdio>

namespace orbo::sim {
namespace {

// Returns a view into the same characters, empty for a blank line. In "  dpi 2\r\n" the ends are 2
// and 6, giving the five characters "dpi 2".
std::string_view trimmed(std::string_view text) {
    const auto blank = " \t\r\n";
    const auto first = text.find_first_not_of(blank);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// The whole text must be the number: from_chars skips no blanks, stops at the "x" of "4x", and
// reports an error for empty text or an overflow.
std::optional<int> numberIn(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

std::string reportLogLine(std::chrono::milliseconds sinceStart,
                          std::span<const std::uint8_t> bytes) {
    std::string line = std::to_string(sinceStart.count());
    // Room for a space, two digits and the terminating null.
    char hex[4];
    for (std::uint8_t byte : bytes) {
        std::snprintf(hex, sizeof hex, " %02X", byte);
        line += hex;
    }
    return line;
}

ParsedSimInput parseSimInputLine(std::string_view line) {
    line = trimmed(line);
    // Neither a command nor an error comes back, which is how a caller tells a skipped line from a
    // bad one.
    if (line.empty() || line.front() == '#')
        return {};
    const auto space = line.find_first_of(" \t");
    const std::string_view verb = line.substr(0, space);
    // Without an argument space is npos, and substr would throw for it.
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view{} : trimmed(line.substr(space));
    using Kind = SimInputCommand::Kind;
    if (verb == "unplug" && argument.empty())
        return {SimInputCommand{Kind::Unplug, 0}, {}};
    // Input codes are 0xF0 + the button id, so ids above 15 do not fit the code byte.
    if (verb == "press" || verb == "release") {
        if (const auto id = numberIn(argument, 0, 15))
            return {SimInputCommand{verb == "press" ? Kind::Press : Kind::Release, *id}, {}};
        return {std::nullopt, "a button id from 0 to 15 must follow \"" + std::string(verb) + "\""};
    }
    if (verb == "dpi") {
        if (const auto level = numberIn(argument, 0, 5))
            return {SimInputCommand{Kind::Dpi, *level}, {}};
        return {std::nullopt, "a DPI level from 0 to 5 must follow \"dpi\""};
    }
    return {std::nullopt, "unknown command (press CODE, release CODE, dpi LEVEL, unplug)"};
}

bool playSimInput(SimulatedMouse& mouse, const SimInputCommand& command, std::string& error) {
    using Kind = SimInputCommand::Kind;
    // Waiting can block until the program reads a report. Unplug queues no input, so it goes
    // through even when the queue is full.
    if (command.kind != Kind::Unplug)
        mouse.waitForInputRoom();
    switch (command.kind) {
    case Kind::Press:
        mouse.pressButton(command.value);
        return true;
    case Kind::Release:
        mouse.releaseButton(command.value);
        return true;
    case Kind::Dpi:
        if (mouse.changeDpiLevel(command.value))
            return true;
        error = "no button of the mouse changes the DPI level";
        return false;
    case Kind::Unplug:
        mouse.unplug();
        return true;
    }
    return false;
}

} // namespace orbo::sim
