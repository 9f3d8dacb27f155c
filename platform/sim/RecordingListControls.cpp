/*
 * Erases a line by index, ignoring one past the end; selected stays unchanged.
 */
#include "platform/sim/RecordingListControls.h"

namespace orbo::sim {

void RecordingListBox::deleteLine(std::size_t index) {
    if (index < lines.size())
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace orbo::sim
