#pragma once
// A fixed table of macro records shared with the worker threads. The UI thread is the only
// writer; the input listener and the player read on their own threads. Every change happens under
// the table's lock and readers copy a whole record under it, so no reader ever sees a record, or
// the count, half-written. Copies are 1064 bytes, cheap enough for the player to take one per
// press.

#include "macros/MacroRecord.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <utility>

namespace orbo {

template <std::size_t Capacity> class MacroTable {
public:
    static constexpr std::size_t capacity = Capacity;

    // A copy of slot i as it stood between two edits.
    MacroRecord snapshot(std::size_t i) const {
        std::lock_guard lock(mutex_);
        return slots_.at(i);
    }

    // Runs edit(record) on slot i under the lock and returns what it returns; the record
    // operations of MacroRecord.h are meant to be passed here.
    template <class Edit> decltype(auto) edit(std::size_t i, Edit&& edit) {
        std::lock_guard lock(mutex_);
        return std::forward<Edit>(edit)(slots_.at(i));
    }

    // Replaces the first records.size() slots and the count in one step. Slots beyond keep what
    // they held.
    void load(std::span<const MacroRecord> records) {
        std::lock_guard lock(mutex_);
        replaceLocked(records);
    }

protected:
    ~MacroTable() = default;

    std::int16_t count() const {
        std::lock_guard lock(mutex_);
        return count_;
    }

    // Records beyond the capacity are dropped.
    void replaceLocked(std::span<const MacroRecord> records) {
        const std::size_t count = std::min(records.size(), Capacity);
        std::copy_n(records.begin(), count, slots_.begin());
        count_ = static_cast<std::int16_t>(count);
    }

    mutable std::mutex mutex_;
    std::array<MacroRecord, Capacity> slots_{};
    std::int16_t count_ = 0;
};

} // namespace orbo
