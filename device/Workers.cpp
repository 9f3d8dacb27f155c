#include "device/Workers.h"

#include "app/AppState.h"
#include "platform/Platform.h"
#include "platform/ThreadPriority.h"

namespace orbo {

namespace {

template <class Work> std::thread startRaised(const Platform& platform, Work work) {
    return std::thread([&platform, work] {
        if (platform.threadPriority != nullptr)
            platform.threadPriority->raiseCurrentThread();
        work();
    });
}

} // namespace

Workers::Workers(AppState& state, const Platform& platform, PlayerClock& clock)
    : state_(state), listener_(state), player_(state, platform, clock),
      listenerThread_(startRaised(platform, [this] { listener_.run(); })),
      playerThread_(startRaised(platform, [this] { player_.run(); })) {}

Workers::~Workers() {
    listener_.stop();
    listenerThread_.join();
    state_.handOver.close();
    playerThread_.join();
}

std::unique_ptr<Workers> startWorkers(AppState& state, const Platform& platform) {
    return std::make_unique<Workers>(state, platform);
}

} // namespace orbo
