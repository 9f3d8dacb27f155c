/*
 * Provides the real edit and list widgets that sit among the painted controls, and reports what
 * the user does in them to a client, by control id. The list also opens a line editor over one of
 * its lines; the editor reports keys and loss of focus, and the list closes it. Changes to lines
 * and selection made through the list's own methods are kept from being reported as the user's.
 * Client pointers are tested before each call, as they may be null.
 */
#include "platform/qt/QtChildControls.h"

#include "platform/qt/QtCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

namespace orbo::qt {
namespace {

// The client is given these codes instead of Qt's; Return and the keypad's Enter are both reported
// as 13.
constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;

// White text on black, as the skin around the controls; a disabled box dims its text.
const char* const EDIT_STYLE = "QLineEdit { background: black; color: white; border: 0; }"
                               "QLineEdit:disabled { color: gray; }";
const char* const LIST_STYLE = "QListWidget { background: black; color: white; border: 0; }";
const char* const EDITOR_STYLE =
    "QLineEdit { background: black; color: white; border: 1px solid white; }";

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The line editor over a list line: it reports Enter and Escape released and the focus lost,
// until the list closes it. Only a release whose press it saw counts: the editor opened by
// Enter's press in a menu must not close on that key's release.
class QtLineEditor : public QLineEdit {
public:
    QtLineEditor(QWidget* parent, ChildControl list, ChildClientRef client)
        : QLineEdit(parent), list_(list), client_(client) {
        setStyleSheet(EDITOR_STYLE);
    }

    void close() {
        // Set before hide(), because hiding takes the focus away and focusOutEvent would otherwise
        // report it as the user leaving. Deletion is deferred since the call may come from a
        // client that one of this editor's own event handlers is still calling.
        closing_ = true;
        hide();
        deleteLater();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        // The list behind must not act on the keys that end the edit.
        if (endsEdit(event->key())) {
            event->accept();
            // Only the latest ending key is kept: if Escape is pressed while Return is held, only
            // Escape's release reports.
            pressedHere_ = event->key();
        }
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        QLineEdit::keyReleaseEvent(event);
        // Auto-repeat sends releases while the key is still down; they do not count.
        if (closing_ || event->isAutoRepeat() || client_ == nullptr ||
            event->key() != pressedHere_)
            return;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            client_->onEditorKeyUp(list_, VK_RETURN);
        else if (event->key() == Qt::Key_Escape)
            client_->onEditorKeyUp(list_, VK_ESCAPE);
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (!closing_ && client_ != nullptr)
            client_->onEditorFocusLost(list_);
    }

private:
    static bool endsEdit(int key) {
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    }

    ChildControl list_;
    ChildClientRef client_;
    bool closing_ = false;
    int pressedHere_ = 0; // the key that ends the edit, once pressed in this editor
};

QtEditBox::QtEditBox(QWidget* parent, ChildControl id, ChildClientRef client) : QLineEdit(parent) {
    setStyleSheet(EDIT_STYLE);
    setAlignment(Qt::AlignCenter);
    connect(this, &QLineEdit::returnPressed, this, [id, &client] {
        if (client != nullptr)
            client->onEnter(id);
    });
}

void QtEditBox::setText(const std::string& text) {
    QLineEdit::setText(toQString(text));
}

std::string QtEditBox::text() const {
    return QLineEdit::text().toStdString();
}

void QtEditBox::setEnabled(bool enabled) {
    QLineEdit::setEnabled(enabled);
}

void QtEditBox::setFont(const FontSpec& font) {
    QLineEdit::setFont(QtCanvas::fontFor(font));
}

QtListBox::QtListBox(QWidget* parent, ChildControl id, ChildClientRef client)
    : QListWidget(parent), id_(id), client_(client) {
    setStyleSheet(LIST_STYLE);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Makes the scroll bar count lines and not pixels, which topLine() relies on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows share one height, so lineHeight() can measure the first for all.
    setUniformItemSizes(true);
    // The arrow keys move the selection as the user expects; only the user's changes report.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (client_ != nullptr)
            client_->onSelectionChange(id_);
    });
    auto scrolled = [this] {
        if (client_ != nullptr)
            client_->onListScroll(id_);
    };
    // The scroll bars are objects of their own, so the QSignalBlockers below do not silence them:
    // a change of lines that moves the bar still reports a scroll.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
}

QtListBox::~QtListBox() {
    // The editor goes with the list; its loss of focus then is no end of an edit.
    if (editor_)
        editor_->close();
}

std::size_t QtListBox::lineCount() const {
    return static_cast<std::size_t>(count());
}

void QtListBox::addLine(const std::string& text) {
    // Blocks the list's own signals until the method returns, so a selection change caused here is
    // not reported. The model is a separate object and still updates the view.
    const QSignalBlocker quiet(this);
    addItem(toQString(text));
}

void QtListBox::insertLine(std::size_t index, const std::string& text) {
    const QSignalBlocker quiet(this);
    insertItem(static_cast<int>(index), toQString(text));
}

void QtListBox::deleteLine(std::size_t index) {
    const QSignalBlocker quiet(this);
    // takeItem hands the item over to the caller, so it has to be deleted; an index past the end
    // gives null, and nothing happens.
    delete takeItem(static_cast<int>(index));
}

void QtListBox::selectLine(std::size_t index) {
    const QSignalBlocker quiet(this);
    // An index past the end means no selection. The current row is cleared too, as Qt keeps it
    // apart from the selection.
    if (index < lineCount()) {
        setCurrentRow(static_cast<int>(index));
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
}

int QtListBox::selectedLine() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.first());
}

std::string QtListBox::lineText(std::size_t index) const {
    const QListWidgetItem* line = item(static_cast<int>(index));
    return line == nullptr ? std::string() : line->text().toStdString();
}

// The viewport leaves out the scroll bar, so this is just the area where lines are shown.
Rect QtListBox::clientRectOnScreen() const {
    const QPoint origin = viewport()->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), viewport()->width(), viewport()->height()};
}

int QtListBox::topLine() const {
    return verticalScrollBar()->value();
}

int QtListBox::lineHeight() const {
    // An empty list has no row to measure, so the font's height is used.
    return count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
}

// In viewport coordinates, which openEditor also takes because the editor is the viewport's child.
// Lines scrolled off above have a negative y.
Rect QtListBox::lineRect(std::size_t index) const {
    const QListWidgetItem* line = item(static_cast<int>(index));
    if (line == nullptr)
        return {};
    const QRect r = visualItemRect(line);
    return {r.x(), r.y(), r.width(), r.height()};
}

void QtListBox::setFont(const FontSpec& font) {
    QListWidget::setFont(QtCanvas::fontFor(font));
}

void QtListBox::focus() {
    setFocus(Qt::OtherFocusReason);
}

void QtListBox::openEditor(Rect rect, const std::string& text) {
    // An editor still open is closed without a report to the client.
    if (editor_)
        editor_->close();
    editor_ = new QtLineEditor(viewport(), id_, client_);
    editor_->setFont(font());
    editor_->setGeometry(rect.x, rect.y, rect.width, rect.height);
    editor_->setText(toQString(text));
    editor_->selectAll();
    editor_->show();
    // The editor must be shown before this, since a hidden widget does not get the focus.
    editor_->setFocus(Qt::OtherFocusReason);
}

bool QtListBox::editorOpen() const {
    return editor_ != nullptr;
}

std::string QtListBox::editorText() const {
    return editor_ ? editor_->text().toStdString() : std::string();
}

void QtListBox::closeEditor() {
    if (!editor_)
        return;
    QtLineEditor* editor = editor_;
    // Cleared before the focus moves, so that a client called during the change already finds
    // editorOpen() false.
    editor_ = nullptr;
    editor->close();
    setFocus(Qt::OtherFocusReason);
}

void QtListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton && client_ != nullptr) {
        const QPoint p = event->globalPosition().toPoint();
        client_->onRightUp(id_, {p.x(), p.y()});
    }
}

// The menu key and Shift+F10 open the context menu of the current line, as a right click on it
// does.
void QtListBox::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!menuKey || client_ == nullptr)
        return QListWidget::keyPressEvent(event);
    const QListWidgetItem* line = currentItem();
    // Without a current line the menu opens at the viewport's top left corner, the centre of this
    // one-pixel rectangle.
    const QRect r = line != nullptr ? visualItemRect(line) : QRect(0, 0, 1, 1);
    const QPoint p = viewport()->mapToGlobal(r.center());
    client_->onRightUp(id_, {p.x(), p.y()});
}

void QtListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    if (client_ != nullptr)
        client_->onListResize(id_);
}

} // namespace orbo::qt
