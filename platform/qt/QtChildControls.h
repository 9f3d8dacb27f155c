#pragma once
// The macro page's child controls on Qt: single-line edit boxes with centred text, and list
// boxes with a vertical scroll bar that can open a line editor over a line. They report what the
// user does to the library's ChildControlClient; what the program does to them is not reported.

#include "platform/ListControls.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace orbo::qt {

// Where the controls report; the window host owns the pointer and may change it.
using ChildClientRef = ChildControlClient* const&;

class QtEditBox : public QLineEdit, public EditBox {
public:
    QtEditBox(QWidget* parent, ChildControl id, ChildClientRef client);

    void setText(const std::string& text) override;
    std::string text() const override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override { return QLineEdit::isEnabled(); }
    void setFont(const FontSpec& font) override;
};

class QtLineEditor;

class QtListBox : public QListWidget, public ListBox {
public:
    QtListBox(QWidget* parent, ChildControl id, ChildClientRef client);
    ~QtListBox() override;

    std::size_t lineCount() const override;
    void addLine(const std::string& text) override;
    void insertLine(std::size_t index, const std::string& text) override;
    void deleteLine(std::size_t index) override;
    void selectLine(std::size_t index) override;
    int selectedLine() const override;
    std::string lineText(std::size_t index) const override;
    Rect clientRectOnScreen() const override;
    int topLine() const override;
    int lineHeight() const override;
    Rect lineRect(std::size_t index) const override;
    void setFont(const FontSpec& font) override;
    void focus() override;
    void openEditor(Rect rect, const std::string& text) override;
    bool editorOpen() const override;
    std::string editorText() const override;
    void closeEditor() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ChildControl id_;
    ChildClientRef client_;
    QPointer<QtLineEditor> editor_;
};

} // namespace orbo::qt
