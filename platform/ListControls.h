#pragma once
// The list boxes and edit boxes of a page, as the code that fills them and reacts to them sees
// them.

#include "platform/Canvas.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <string>

namespace orbo {

class ListBox {
public:
    virtual ~ListBox() = default;
    virtual std::size_t lineCount() const = 0;
    virtual void addLine(const std::string& text) = 0;
    virtual void insertLine(std::size_t index, const std::string& text) = 0;
    virtual void deleteLine(std::size_t index) = 0;
    // An index past the last line leaves no line selected. Selecting from the program is not
    // reported as a selection change.
    virtual void selectLine(std::size_t index) = 0;
    // -1 when no line is selected.
    virtual int selectedLine() const = 0;
    // Empty for an index past the last line.
    virtual std::string lineText(std::size_t index) const = 0;

    // The area that shows the lines, in screen coordinates; the first line shown, which is the
    // vertical scroll position; the height of one line; and a line's rectangle in the area's
    // own coordinates (empty for an index past the last line).
    virtual Rect clientRectOnScreen() const = 0;
    virtual int topLine() const = 0;
    virtual int lineHeight() const = 0;
    virtual Rect lineRect(std::size_t index) const = 0;

    virtual void setFont(const FontSpec& font) = 0;
    virtual void focus() = 0;

    // The single-line editor over a line: a bordered edit box at `rect` (the area's coordinates)
    // in the list's font, holding `text` all selected, with the keyboard focus. Closing it reports
    // no loss of focus.
    virtual void openEditor(Rect rect, const std::string& text) = 0;
    virtual bool editorOpen() const = 0;
    virtual std::string editorText() const = 0;
    virtual void closeEditor() = 0;
};

class EditBox {
public:
    virtual ~EditBox() = default;
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setFont(const FontSpec& font) = 0;
};

// What the user does to the child controls, reported on the UI thread.
enum class ChildControl { RepeatBox, NameBox, MacroList, EventList };

class ChildControlClient {
public:
    virtual ~ChildControlClient() = default;
    // The user moved a list's selection (pointer or keys).
    virtual void onSelectionChange(ChildControl control) = 0;
    // Enter pressed in an edit box.
    virtual void onEnter(ChildControl control) = 0;
    // The right button released over a control, at a screen point.
    virtual void onRightUp(ChildControl control, Point screenPoint) = 0;
    // A list scrolled, or changed its size.
    virtual void onListScroll(ChildControl control) = 0;
    virtual void onListResize(ChildControl control) = 0;
    // A key released, or the focus lost, in a list's line editor; keys by virtual-key code.
    virtual void onEditorKeyUp(ChildControl control, int virtualKey) = 0;
    virtual void onEditorFocusLost(ChildControl control) = 0;
};

} // namespace orbo
