/*
 * Keeps list lines in a plain vector and checks each index against it, so a bad index changes no
 * line and reads as empty.
 */
#include "tests/doubles/RecordingListControls.h"

namespace orbo::sim {

void RecordingListBox::insertLine(std::size_t index, const std::string& text) {
    // An index equal to the line count is allowed and appends.
    if (index <= lines.size())
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index), text);
}

void RecordingListBox::deleteLine(std::size_t index) {
    if (index < lines.size())
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
}

void RecordingListBox::selectLine(std::size_t index) {
    selected = index < lines.size() ? std::optional(index) : std::nullopt;
}

int RecordingListBox::selectedLine() const {
    // Checked again here because deleting lines can leave the stored index past the end.
    return selected && *selected < lines.size() ? static_cast<int>(*selected) : -1;
}

std::string RecordingListBox::lineText(std::size_t index) const {
    return index < lines.size() ? lines[index] : std::string();
}

Rect RecordingListBox::lineRect(std::size_t index) const {
    if (index >= lines.size())
        return {};
    const int row = static_cast<int>(index) - top;
    return {0, row * LINE_HEIGHT, screenRect.width, LINE_HEIGHT};
}

void RecordingListBox::openEditor(Rect rect, const std::string& text) {
    editor = text;
    editorRect = rect;
}

} // namespace orbo::sim
