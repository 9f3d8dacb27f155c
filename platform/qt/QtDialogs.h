#pragma once
// The window system's modal dialogs on Qt, owned by the main window.

#include "platform/Dialogs.h"

#include <QString>

class QWidget;

namespace orbo::qt {

class QtDialogs : public Dialogs {
public:
    void setOwner(QWidget* owner) { owner_ = owner; }

    MessageBoxResult messageBox(const std::string& text, MessageBoxStyle style) override;
    std::optional<std::string> openFile(const FileDialogOptions& options) override;
    std::optional<std::string> saveFile(const FileDialogOptions& options) override;
    void aboutBox(const std::string& title, const std::string& text) override;
    std::optional<Rgb> chooseColour(Rgb initial) override;

private:
    QWidget* owner_ = nullptr;
};

// "Description(*.ext)|*.ext||" as Qt writes filters: "Description(*.ext) (*.ext)".
QString qtFileFilter(const std::string& filter);

} // namespace orbo::qt
