#pragma once
// Repaint requests for tests: counted, from any thread.

#include "platform/Repaint.h"

#include <atomic>

namespace orbo::sim {

class CountingRepaint : public RepaintRequester {
public:
    void requestRepaint() override { ++count_; }
    int count() const { return count_; }

private:
    std::atomic<int> count_{0};
};

} // namespace orbo::sim
