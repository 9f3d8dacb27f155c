#pragma once
// The pointer speed of a Plasma session on Wayland: the acceleration KWin gives each pointer
// device (touchpads have their own), set over the session bus so that it takes at once, and
// written where Plasma keeps it for the next session: the device's group in kcminputrc.

#include "platform/linux/DesktopValue.h"

namespace orbo::linux_os {

class KWinPointerSpeed : public DesktopValue {
public:
    // busAddress: the session bus, empty for the one the environment names. configHome: the
    // user's configuration folder, which holds kcminputrc.
    KWinPointerSpeed(std::string busAddress, std::string configHome);

    std::string name() const override;
    std::optional<int> read() override;
    bool write(int speed) override;

private:
    std::string busAddress_;
    std::string path_;
};

} // namespace orbo::linux_os
