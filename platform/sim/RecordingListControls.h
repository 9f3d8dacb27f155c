#pragma once
// List and edit boxes for tests: they keep their lines, text and state where the test can read
// them.

#include "platform/ListControls.h"

#include <optional>
#include <string>
#include <vector>

namespace orbo::sim {

class RecordingListBox : public ListBox {
public:
    std::size_t lineCount() const override { return lines.size(); }
    void addLine(const std::string& text) override { lines.push_back(text); }
    void deleteLine(std::size_t index) override;
    void selectLine(std::size_t index) override { selected = index; }

    std::vector<std::string> lines;
    std::optional<std::size_t> selected;
};

class RecordingEditBox : public EditBox {
public:
    void setText(const std::string& value) override { text = value; }
    void setEnabled(bool value) override { enabled = value; }

    std::string text;
    bool enabled = true;
};

} // namespace orbo::sim
