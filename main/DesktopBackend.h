#pragma once
// Chooses what sets the desktop's pointer speed and wheel lines: the running desktop's own
// settings, or, with the simulated mouse, a stand-in that only keeps them, so that trying the
// program (and its tests) never changes the user's desktop.

#include "platform/SystemSettings.h"

#include <memory>

namespace orbo::qt {

std::unique_ptr<SystemSettings> makeSystemSettings(bool simulate);

} // namespace orbo::qt
