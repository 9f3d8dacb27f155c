#pragma once
// The window system's modal dialogs on Qt, owned by the main window.

#include "platform/Dialogs.h"

#include <QString>
#include <memory>

class QTranslator;
class QWidget;

namespace orbo::qt {

class QtDialogs : public Dialogs {
public:
    QtDialogs();
    ~QtDialogs() override;

    void setOwner(QWidget* owner) { owner_ = owner; }

    MessageBoxResult messageBox(const std::string& text, MessageBoxStyle style) override;
    void tellFailure(const std::string& text) override;
    std::optional<std::string> openFile(const FileDialogOptions& options) override;
    std::optional<std::string> saveFile(const FileDialogOptions& options) override;
    void aboutBox(const std::string& title, const std::string& text) override;
    std::optional<Rgb> chooseColour(Rgb initial) override;
    // Qt's translations of its own texts for the second language, from Qt's translations folder.
    void useLanguage(UiLanguage language) override;

private:
    QWidget* owner_ = nullptr;
    std::unique_ptr<QTranslator> translator_;
    bool toldMissing_ = false;
};

// "Description(*.ext)|*.ext||" as Qt writes filters: "Description (*.ext)", the patterns once.
QString qtFileFilter(const std::string& filter);

} // namespace orbo::qt
