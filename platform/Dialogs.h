#pragma once
// Modal dialogs of the window system. Message boxes carry the application's name as caption.

#include "app/UiLanguage.h"
#include "platform/Geometry.h"

#include <optional>
#include <string>

namespace orbo {

enum class MessageBoxStyle {
    Ok,               // information: one OK button
    OkCancelQuestion, // confirmation: OK and Cancel with a question icon
};

enum class MessageBoxResult { Ok, Cancel };

// An open or save dialog. The filter is written as "Description(*.ext)|*.ext||".
struct FileDialogOptions {
    std::string filter;
    std::string defaultExtension; // added to a typed name without one; empty for none
    std::string initialFolder;
    bool confirmOverwrite = false; // save dialogs: ask before replacing an existing file
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageBoxResult messageBox(const std::string& text, MessageBoxStyle style) = 0;
    // Something failed that the user is to know of: a message box with OK, and where the program
    // has a standard error of its own (a terminal, the journal), the same text there too.
    virtual void tellFailure(const std::string& text) { messageBox(text, MessageBoxStyle::Ok); }
    // The chosen file's full path, or nothing when the user cancels. A backend without file
    // dialogs (a console tool) answers as a cancel.
    virtual std::optional<std::string> openFile(const FileDialogOptions&) { return std::nullopt; }
    virtual std::optional<std::string> saveFile(const FileDialogOptions&) { return std::nullopt; }
    // The standard colour dialog, opened at `initial`: the chosen colour, or nothing when the
    // user cancels (as a backend without the dialog always answers).
    virtual std::optional<Rgb> chooseColour(Rgb /*initial*/) { return std::nullopt; }
    // The program's about box: a title, one line of text and an OK button.
    virtual void aboutBox(const std::string& /*title*/, const std::string& /*text*/) {}
    // The dialogs' own texts (their buttons, the file and colour dialogs) follow the UI language.
    virtual void useLanguage(UiLanguage /*language*/) {}
};

} // namespace orbo
