#pragma once
// Busy threads on every core for as long as the object lives: the machine of someone playing a
// game. They run at the ordinary policy and nice 0, as a game does.

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace orbo {

class FullLoad {
public:
    FullLoad() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            busy_.emplace_back([this] {
                while (running_.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~FullLoad() {
        running_ = false;
        for (auto& thread : busy_)
            thread.join();
    }
    FullLoad(const FullLoad&) = delete;
    FullLoad& operator=(const FullLoad&) = delete;

    std::size_t threads() const { return busy_.size(); }

private:
    std::atomic<bool> running_{true};
    std::vector<std::thread> busy_;
};

} // namespace orbo
