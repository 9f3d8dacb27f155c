#pragma once
// The event list of the macro page: one line per event and one per pause between two events,
// and the repeat box beside it.

#include "macros/MacroRecord.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orbo {

class ListBox;
class EditBox;

// Down and Up event lines added since the list was last cleared; the recorder counts its
// key-downs with the first.
struct EventListCounters {
    std::int32_t downLineCount = 0;
    std::int32_t upLineCount = 0;
};

struct EventListView {
    ListBox& eventList;
    EditBox& repeatBox;
    EventListCounters& counters;
    std::function<void()> repaint; // asks for a repaint of the main window; may be empty
};

// The line selected after adding: the last one while recording, else the editor's line.
struct EventListSelection {
    bool recording = false;
    std::size_t eventListLine = 0;
};

// Deletes every line, last line first.
void clearLines(ListBox& list);

std::string eventLine(const MacroEvent& event);
std::string delayLine(std::uint16_t delayAfter);

// The delay line of event k - 1 (from the second event on), then the line of event k.
void appendEventLines(EventListView& view, const MacroRecord& record, std::size_t k,
                      EventListSelection selection);

// Rebuilds the list and the repeat box, also for a macro without events: the box must not keep
// the count of the macro shown before, which the next apply would store into this one.
void refreshEventList(EventListView& view, const MacroRecord& record, EventListSelection selection);

} // namespace orbo
