#pragma once
// The worker that carries out, on the host, the function of a button whose press the input
// listener handed over: macros played back through the mouse, consumer-control keys, the two
// system programs, and the mouse's own DPI change.

#include "device/HandOver.h"
#include "macros/MacroRecord.h"

#include <cstdint>

namespace orbo {

struct AppState;
struct Platform;

// Waits after a macro event: stored delays below the floor count as the floor.
inline constexpr auto shortestEventWait = std::chrono::milliseconds(15);
inline constexpr std::uint32_t holdMacroRounds = 10000;

class FunctionPlayer {
public:
    FunctionPlayer(AppState& state, const Platform& platform)
        : state_(state), platform_(platform) {}

    // Handles each press handed over until the hand-over closes; sleeps while none is in hand.
    void run();

private:
    void carryOut(HandedPress press);
    // Plays the rounds on deadlines measured from the first event, so that the overshoot of one
    // wait is taken out of the next instead of adding up over a long macro. A stop request ends
    // playback after a complete round, never inside one.
    void play(const MacroRecord& macro, std::uint32_t rounds);

    AppState& state_;
    const Platform& platform_;
};

} // namespace orbo
