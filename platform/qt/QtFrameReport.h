#pragma once
// For benchmarks in another process: with ORBO_REPORT_FRAMES set, every frame a skinned window
// paints and every left press it takes are told on standard error as they happen, each with the
// monotonic clock's time in milliseconds, so the bench measures from input to picture on the
// program's own clock and not on when it got round to reading the pipe. Lines:
//   first-frame T        the main window's first frame
//   frame WINDOW T       any later frame ("main" or "popup")
//   press WINDOW T       a left press
// Without the variable nothing is written.

#include <string_view>

namespace orbo::qt {

void reportFrame(std::string_view window);
void reportPress(std::string_view window);

} // namespace orbo::qt
