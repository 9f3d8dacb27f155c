#pragma once
// A list box whose selected line can be edited in place. A character message with code 1 opens a
// single-line editor over the selected line, holding its text all selected; Enter or a loss of
// focus keeps the edited text, Escape discards it, and a scroll or a size change of the list
// keeps it too. Every end tells the parent that the edit is over, whatever became of the text,
// except a discard by the list's owner, which is about to fill the list anew.
// The object lives for the whole run; its list's window exists only while its page shows.

#include "platform/ListControls.h"
#include "ui/controls/CEditHelper.h"

#include <functional>
#include <string>

namespace orbo {

// What the list box tells its parent.
class EditableListParent {
public:
    virtual ~EditableListParent() = default;
    // WM_LINE_CHANGED: a kept edit replaced the line's text.
    virtual void onLineChanged(int /*index*/, const std::string& /*oldText*/) {}
    // WM_DELAY_EDITED: the editor closed, whether the text was kept, discarded or unchanged.
    virtual void onDelayEdited() = 0;
};

class CEditableListBox {
public:
    // `window` answers the list's window, or null while it has none.
    CEditableListBox(std::function<ListBox*()> window, EditableListParent& parent);

    // WM_CHAR: code 1 opens the editor.
    void onChar(int code);
    // WM_VSCROLL / WM_HSCROLL and WM_SIZE while editing keep the typed text.
    void onScroll();
    void onSize();
    // WM_EDIT_END from the editor.
    void onEditEnd(bool keep);
    // Closes an open editor and drops its text without telling the parent: for a list about to
    // show other lines, where the edited line and what it stood for are gone.
    void discardEdit();

    CEditHelper& editor() { return editor_; }
    int editIndex() const { return editIndex_; }

private:
    void begin();

    std::function<ListBox*()> window_;
    EditableListParent& parent_;
    CEditHelper editor_;
    int editIndex_ = -1;
    int pendingChar_ = 0;
};

} // namespace orbo
