#pragma once
// List and edit boxes for tests: they keep their lines, text and state where the test can read
// them. Lines are LINE_HEIGHT pixels high and the list shows from `top` on.

#include "platform/ListControls.h"

#include <optional>
#include <string>
#include <vector>

namespace orbo::sim {

class RecordingListBox : public ListBox {
public:
    static constexpr int LINE_HEIGHT = 16;

    std::size_t lineCount() const override { return lines.size(); }
    void addLine(const std::string& text) override { lines.push_back(text); }
    void insertLine(std::size_t index, const std::string& text) override;
    void deleteLine(std::size_t index) override;
    void selectLine(std::size_t index) override;
    int selectedLine() const override;
    std::string lineText(std::size_t index) const override;
    Rect clientRectOnScreen() const override { return screenRect; }
    int topLine() const override { return top; }
    int lineHeight() const override { return LINE_HEIGHT; }
    Rect lineRect(std::size_t index) const override;
    void setFont(const FontSpec& value) override { font = value; }
    void focus() override { ++focused; }
    void openEditor(Rect rect, const std::string& text) override;
    bool editorOpen() const override { return editor.has_value(); }
    std::string editorText() const override { return editor.value_or(""); }
    void closeEditor() override { editor.reset(); }

    std::vector<std::string> lines;
    std::optional<std::size_t> selected;
    Rect screenRect{100, 200, 150, 160};
    int top = 0;
    FontSpec font;
    int focused = 0;
    // The editor's text while it is open (a test types by assigning it) and where it opened.
    std::optional<std::string> editor;
    Rect editorRect;
};

class RecordingEditBox : public EditBox {
public:
    void setText(const std::string& value) override { content = value; }
    std::string text() const override { return content; }
    void setEnabled(bool value) override { enabled = value; }
    bool isEnabled() const override { return enabled; }
    void setFont(const FontSpec& value) override { font = value; }

    std::string content;
    bool enabled = true;
    FontSpec font;
};

} // namespace orbo::sim
