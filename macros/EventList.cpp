#include "macros/EventList.h"

#include "macros/KeyNames.h"
#include "platform/ListControls.h"

namespace orbo {

void clearLines(ListBox& list) {
    for (std::size_t n = list.lineCount(); n > 0; --n)
        list.deleteLine(n - 1);
}

std::string eventLine(const MacroEvent& event) {
    std::string line;
    if (event.action == ActionDown)
        line = "[↓]";
    else if (event.action == ActionUp)
        line = "[↑]";
    line += keyName(event.code);
    return line;
}

std::string delayLine(std::uint16_t delayAfter) {
    return "    " + std::to_string(delayAfter) + "ms";
}

void appendEventLines(EventListView& view, const MacroRecord& record, std::size_t k,
                      EventListSelection selection) {
    // A slot past the record's room adds nothing, so neither array is read beyond its end.
    if (k >= MacroEventSlots)
        return;
    if (k > 0)
        view.eventList.addLine(delayLine(record.delays[k - 1].get()));
    const MacroEvent event = macroEvent(record, k);
    if (event.action == ActionDown)
        ++view.counters.downLineCount;
    else if (event.action == ActionUp)
        ++view.counters.upLineCount;
    view.eventList.addLine(eventLine(event));
    if (view.repaint)
        view.repaint();
    // Repeated after each append, so a wanted line that does not exist yet is selected once it
    // does.
    view.eventList.selectLine(selection.recording ? view.eventList.lineCount() - 1
                                                  : selection.eventListLine);
}

void refreshEventList(EventListView& view, const MacroRecord& record,
                      EventListSelection selection) {
    view.counters = {};
    clearLines(view.eventList);
    for (std::size_t k = 0; k < record.eventCount; ++k)
        appendEventLines(view, record, k, selection);
    const bool repeatBoxInUse = record.mode == MacroModeRepeatCount;
    view.repeatBox.setText(repeatBoxInUse ? std::to_string(record.repeatCount.get()) : "1");
    view.repeatBox.setEnabled(repeatBoxInUse);
}

} // namespace orbo
