#include "ui/controls/CEditableListBox.h"

namespace orbo {
namespace {

constexpr int BEGIN_EDIT_CHAR = 1;
// The editor stands out over its line by this much above and below.
constexpr int EDITOR_OVERHANG = 2;

} // namespace

CEditableListBox::CEditableListBox(std::function<ListBox*()> window, EditableListParent& parent)
    : window_(std::move(window)), parent_(parent), editor_(*this) {}

void CEditableListBox::onChar(int code) {
    pendingChar_ = code;
    begin();
}

void CEditableListBox::begin() {
    if (pendingChar_ != BEGIN_EDIT_CHAR)
        return;
    pendingChar_ = 0;
    ListBox* list = window_();
    if (list == nullptr)
        return;
    const int line = list->selectedLine();
    Rect rect = line >= 0 ? list->lineRect(static_cast<std::size_t>(line)) : Rect{};
    rect.y -= EDITOR_OVERHANG;
    rect.height += 2 * EDITOR_OVERHANG;
    list->openEditor(rect, line >= 0 ? list->lineText(static_cast<std::size_t>(line)) : "");
    editIndex_ = line;
}

void CEditableListBox::onScroll() {
    onEditEnd(true);
}

void CEditableListBox::onSize() {
    onEditEnd(true);
}

void CEditableListBox::onEditEnd(bool keep) {
    ListBox* list = window_();
    if (list == nullptr || !list->editorOpen())
        return;
    if (keep && editIndex_ != -1) {
        const auto index = static_cast<std::size_t>(editIndex_);
        const std::string old = list->lineText(index);
        const std::string edited = list->editorText();
        // The event list keeps its lines in event order, never sorted, and reports changes.
        if (old != edited) {
            list->deleteLine(index);
            list->insertLine(index, edited);
            list->selectLine(index);
            parent_.onLineChanged(editIndex_, old);
        }
    }
    // Cleared first: an end that arrives while the editor goes away changes no line.
    editIndex_ = -1;
    list->closeEditor();
    parent_.onDelayEdited();
}

void CEditableListBox::discardEdit() {
    ListBox* list = window_();
    editIndex_ = -1;
    if (list != nullptr && list->editorOpen())
        list->closeEditor();
}

} // namespace orbo
