#pragma once
// The list box and the edit box of a page, as the code that fills them sees them.

#include <cstddef>
#include <string>

namespace orbo {

class ListBox {
public:
    virtual ~ListBox() = default;
    virtual std::size_t lineCount() const = 0;
    virtual void addLine(const std::string& text) = 0;
    virtual void deleteLine(std::size_t index) = 0;
    virtual void selectLine(std::size_t index) = 0;
};

class EditBox {
public:
    virtual ~EditBox() = default;
    virtual void setText(const std::string& text) = 0;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace orbo
