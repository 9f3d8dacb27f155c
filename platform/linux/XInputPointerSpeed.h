#pragma once
// The pointer speed of X11 sessions without GSettings: the "libinput Accel Speed" property of
// every pointer device that has one, through XInput2. The X server applies it at once; it lasts
// until the device or the session is set up again.

#include "platform/linux/DesktopValue.h"

namespace orbo::linux_os {

class XInputPointerSpeed : public DesktopValue {
public:
    std::string name() const override;
    std::optional<int> read() override;
    bool write(int speed) override;
};

} // namespace orbo::linux_os
