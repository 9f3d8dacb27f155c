#pragma once
// The pointer speed and wheel lines of the running Linux desktop. The pointer speed goes the ways
// the session's desktop offers (see DesktopWays): the first that reads it is the one set. Wheel
// lines only where the desktop has such a setting (KDE Plasma). A value without a way reads as
// nothing, so Apply leaves it alone.

#include "platform/SystemSettings.h"
#include "platform/linux/DesktopValue.h"
#include "platform/linux/DesktopWays.h"

#include <memory>
#include <vector>

namespace orbo::linux_os {

class LinuxSystemSettings : public SystemSettings {
public:
    explicit LinuxSystemSettings(const DesktopSession& session);

    std::optional<int> pointerSpeed() override;
    void setPointerSpeed(int speed) override;
    std::optional<int> wheelScrollLines() override;
    void setWheelScrollLines(int lines) override;
    std::string pointerSpeedStatus() override;
    std::string wheelScrollLinesStatus() override;

private:
    std::vector<std::unique_ptr<DesktopValue>> pointerWays_;
    DesktopValue* pointer_ = nullptr; // the way that last answered
    std::unique_ptr<DesktopValue> wheel_;
};

} // namespace orbo::linux_os
