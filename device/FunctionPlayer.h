#pragma once
// The worker that carries out, on the host, the function of a button whose press the input
// listener handed over: macros played back through the mouse, consumer-control keys, the two
// system programs, and the mouse's own DPI change.

#include "device/HandOver.h"
#include "device/PlayerClock.h"
#include "macros/MacroRecord.h"

#include <cstdint>

namespace orbo {

struct AppState;
struct Platform;

// Waits after a macro event: stored delays below the floor count as the floor.
inline constexpr auto shortestEventWait = std::chrono::milliseconds(15);
inline constexpr std::uint32_t holdMacroRounds = 10000;
// How late a wake-up may be before it counts as a stall that moves a macro's schedule on.
inline constexpr auto stallTolerance = std::chrono::milliseconds(1);

class FunctionPlayer {
public:
    FunctionPlayer(AppState& state, const Platform& platform,
                   PlayerClock& clock = steadyPlayerClock())
        : state_(state), platform_(platform), clock_(clock) {}

    // Handles each press handed over until the hand-over closes; sleeps while none is in hand.
    void run();

private:
    void carryOut(HandedPress press);
    // Plays the rounds on absolute deadlines: each event's deadline is the one before it plus its
    // delay, so the ordinary lateness of each wake-up never adds up along a long macro. A wake-up
    // later than stallTolerance (the thread was stalled) moves the schedule on from that late
    // event instead of sending the overdue ones back to back, a key's down and up microseconds
    // apart; so no two events are ever closer than their delay less the tolerance. A stop
    // request ends playback after a complete round, never inside one.
    void play(const MacroRecord& macro, std::uint32_t rounds);

    AppState& state_;
    const Platform& platform_;
    PlayerClock& clock_;
};

} // namespace orbo
