#pragma once
// The pointer speed of GNOME-family desktops: GSettings' org.gnome.desktop.peripherals.mouse
// "speed", through the desktop's own gsettings tool, so that whatever backend the session uses
// (dconf, or a keyfile) is the one written, and running programs hear of the change.

#include "platform/linux/DesktopValue.h"

namespace orbo::linux_os {

class GSettingsPointerSpeed : public DesktopValue {
public:
    std::string name() const override;
    std::optional<int> read() override;
    bool write(int speed) override;
};

} // namespace orbo::linux_os
