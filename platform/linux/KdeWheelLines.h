#pragma once
// The wheel scroll lines of KDE Plasma: "WheelScrollLines" in the [KDE] group of the user's
// kdeglobals file. Programs read it when they start; running ones are not told.

#include "platform/linux/DesktopValue.h"

namespace orbo::linux_os {

class KdeWheelLines : public DesktopValue {
public:
    // configHome: the user's configuration folder, which holds kdeglobals.
    explicit KdeWheelLines(std::string configHome);

    std::string name() const override;
    std::optional<int> read() override;
    bool write(int lines) override;

private:
    std::string path_;
};

} // namespace orbo::linux_os
