#pragma once
// A keyboard capture that holds the keyboard when asked (unless told to refuse), counts the
// captures and keeps the key filter and the window-away call for the test to call.

#include "platform/KeyboardCapture.h"

namespace orbo::sim {

struct CountingCapture : KeyboardCapture {
    bool refuse = false;
    bool held = false;
    int captures = 0;
    bool capture() override {
        ++captures;
        held = !refuse;
        return held;
    }
    void release() override { held = false; }
    void setKeyFilter(KeyFilter f) override { filter = std::move(f); }
    void setWindowAway(std::function<void()> f) override { away = std::move(f); }
    KeyFilter filter;
    std::function<void()> away;
};

} // namespace orbo::sim
