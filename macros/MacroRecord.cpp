/*
 * Reads and edits a single macro record in place. Nothing here locks; for a record in a shared
 * table these functions run inside MacroTable::edit, which holds the lock. Events and delays are
 * parallel arrays, so inserting and deleting shift both alike to keep each delay with its event.
 */
#include "macros/MacroRecord.h"

#include <algorithm>

namespace orbo {

MacroEvent macroEvent(const MacroRecord& record, std::size_t k) {
    // Only the table's size is checked, not eventCount, so an entry past the last event returns
    // whatever its bytes hold.
    if (k >= MacroEventSlots)
        return {};
    return {record.events[k].code, record.events[k].action, record.delays[k].get()};
}

void clearRecord(MacroRecord& record) {
    record = MacroRecord{};
}

void setEmptyHeader(MacroRecord& record) {
    record.mode = MacroModeOnce;
    record.repeatCount.set(1);
    record.eventCount = 0;
}

bool insertEvent(MacroRecord& record, std::size_t position, std::uint8_t code,
                 std::uint8_t action) {
    const std::size_t oldCount = record.eventCount;
    if (oldCount + 1 > MacroEditableEvents || position >= MacroEventSlots)
        return false;
    record.eventCount = static_cast<std::uint8_t>(oldCount + 1);
    // Copying from the back keeps overlapping entries intact. With 3 events and position 1,
    // entries 1 and 2 move to 2 and 3; position 3 appends and moves nothing.
    if (position < oldCount) {
        std::copy_backward(record.events.begin() + position, record.events.begin() + oldCount,
                           record.events.begin() + oldCount + 1);
        std::copy_backward(record.delays.begin() + position, record.delays.begin() + oldCount,
                           record.delays.begin() + oldCount + 1);
    }
    record.events[position] = {code, action};
    record.delays[position].set(InsertedEventDelay);
    return true;
}

void deleteEvent(MacroRecord& record, std::size_t k) {
    const std::size_t oldCount = record.eventCount;
    if (oldCount == 0)
        return;
    const std::size_t newCount = oldCount - 1;
    record.eventCount = static_cast<std::uint8_t>(newCount);
    // Deleting the last event only lowers the count; its bytes stay behind, past the end.
    if (k < newCount) {
        std::copy(record.events.begin() + k + 1, record.events.begin() + oldCount,
                  record.events.begin() + k);
        std::copy(record.delays.begin() + k + 1, record.delays.begin() + oldCount,
                  record.delays.begin() + k);
    }
}

void setDelayAfter(MacroRecord& record, std::size_t k, long long value) {
    if (value < 0 || k >= MacroEventSlots)
        return;
    record.delays[k].set(static_cast<std::uint16_t>(value & 0xFFFF));
}

std::uint16_t setRepeatCount(MacroRecord& record, long long n) {
    const auto count = static_cast<std::uint16_t>(std::clamp<long long>(n, 1, 65535));
    record.repeatCount.set(count);
    return count;
}

void toggleRepeatMode(MacroRecord& record) {
    // Mode 1 becomes 0, while 0 and 2 both become 1.
    record.mode = (record.mode & MacroModeRepeatCount) ? MacroModeOnce : MacroModeRepeatCount;
}

void toggleHoldMode(MacroRecord& record) {
    record.mode = (record.mode & MacroModeHold) ? MacroModeOnce : MacroModeHold;
}

} // namespace orbo
