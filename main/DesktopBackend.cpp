#include "main/DesktopBackend.h"

#include "platform/linux/LinuxSystemSettings.h"
#include "platform/sim/RecordingSystemSettings.h"

namespace orbo::qt {

std::unique_ptr<SystemSettings> makeSystemSettings(bool simulate) {
    if (simulate)
        return std::make_unique<sim::RecordingSystemSettings>();
    return std::make_unique<linux_os::LinuxSystemSettings>(linux_os::currentSession());
}

} // namespace orbo::qt
