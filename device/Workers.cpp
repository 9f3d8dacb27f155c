/*
 * Runs the input listener and the function player on raised-priority threads, and takes them down
 * listener first.
 */
#include "device/Workers.h"

#include "app/AppState.h"
#include "platform/Platform.h"
#include "platform/ThreadPriority.h"

namespace orbo {

namespace {

template <class Work> std::thread startRaised(ThreadPriority& priority, Work work) {
    return std::thread([&priority, work] {
        priority.raiseCurrentThread();
        work();
    });
}

} // namespace

// The threads are started last, once both objects they run are constructed.
Workers::Workers(AppState& state, const Platform& platform, PlayerClock& clock)
    : state_(state), listener_(state), player_(state, platform, clock),
      listenerThread_(startRaised(*platform.threadPriority, [this] { listener_.run(); })),
      playerThread_(startRaised(*platform.threadPriority, [this] { player_.run(); })) {}

Workers::~Workers() {
    listener_.stop();
    listenerThread_.join();
    // The listener has finished by now. Closing the hand-over tells the player to end, so it must
    // come before the join.
    state_.handOver.close();
    playerThread_.join();
}

std::unique_ptr<Workers> startWorkers(AppState& state, const Platform& platform) {
    return std::make_unique<Workers>(state, platform);
}

} // namespace orbo
