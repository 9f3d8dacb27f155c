/*
 * Turns the "--simulate" switch into a HidAccess that the caller owns: a simulated mouse, or the
 * one reached through hidraw.
 */
#include "platform/qt/HidBackend.h"

#include "platform/linux/HidrawAccess.h"
#include "platform/sim/SimulatedMouse.h"

#include <string_view>

namespace orbo::qt {

bool simulateRequested(int argc, char** argv) {
    // argv[0] is the program itself.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--simulate")
            return true;
    return false;
}

std::unique_ptr<HidAccess> makeHidAccess(bool simulate) {
    if (simulate)
        return std::make_unique<sim::SimulatedMouse>();
    return std::make_unique<linux_os::HidrawAccess>();
}

} // namespace orbo::qt
