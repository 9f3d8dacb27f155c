#pragma once
// Chooses the mouse the program talks to: the real one through hidraw, or the simulated one.

#include "platform/Hid.h"

#include <memory>

namespace orbo::qt {

// True when the command line asks for the simulated mouse ("--simulate").
bool simulateRequested(int argc, char** argv);

std::unique_ptr<HidAccess> makeHidAccess(bool simulate);

} // namespace orbo::qt
