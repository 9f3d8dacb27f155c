#pragma once
// The operating system's pointer speed and wheel scroll lines, which a profile carries beside the
// mouse's own settings.

#include <optional>
#include <string>

namespace orbo {

class SystemSettings {
public:
    virtual ~SystemSettings() = default;

    // The current pointer speed on the 1..20 scale; nothing when it cannot be read.
    virtual std::optional<int> pointerSpeed() = 0;
    // Sets it for the user's session and tells running programs.
    virtual void setPointerSpeed(int speed) = 0;

    // The lines one wheel notch scrolls; nothing when they cannot be read.
    virtual std::optional<int> wheelScrollLines() = 0;
    // Sets them for the user's session; running programs are not told.
    virtual void setWheelScrollLines(int lines) = 0;

    // For the status report, one line each: how the value is reached on this desktop, and its
    // value now, or why the last read or write of it failed. A failure is not told otherwise.
    virtual std::string pointerSpeedStatus() = 0;
    virtual std::string wheelScrollLinesStatus() = 0;
};

} // namespace orbo
