#pragma once
// The pointer speed of a Sway session: the libinput acceleration of its pointer devices, set
// through Sway's own swaymsg tool, which finds the running compositor through $SWAYSOCK. It takes
// at once and lasts until Sway starts again; Sway keeps its lasting settings in its own
// configuration file, which the program leaves to the user.

#include "platform/linux/DesktopValue.h"

namespace orbo::linux_os {

class SwayPointerSpeed : public DesktopValue {
public:
    std::string name() const override;
    std::optional<int> read() override;
    bool write(int speed) override;
};

} // namespace orbo::linux_os
