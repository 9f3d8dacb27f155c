#pragma once
// A value that one thread writes while another reads it, stored and loaded whole. The worker
// threads read the current profile and a few AppState members in place, with no lock; wrapping
// each such word keeps every read whole without making the records themselves awkward to copy.

#include <atomic>

namespace orbo {

template <class T> class SharedWord {
public:
    SharedWord() noexcept : value_(T{}) {}
    explicit SharedWord(T value) noexcept : value_(value) {}
    SharedWord(const SharedWord& other) noexcept : value_(other.load()) {}

    SharedWord& operator=(const SharedWord& other) noexcept {
        store(other.load());
        return *this;
    }
    SharedWord& operator=(T value) noexcept {
        store(value);
        return *this;
    }

    operator T() const noexcept { return load(); }
    T load() const noexcept { return value_.load(std::memory_order_relaxed); }
    void store(T value) noexcept { value_.store(value, std::memory_order_relaxed); }

    friend bool operator==(const SharedWord& a, const SharedWord& b) noexcept {
        return a.load() == b.load();
    }

private:
    std::atomic<T> value_;
};

} // namespace orbo
