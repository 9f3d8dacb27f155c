#pragma once
// Modal dialogs of the window system. Message boxes carry the application's name as caption.

#include <string>

namespace orbo {

enum class MessageBoxStyle {
    Ok,               // information: one OK button
    OkCancelQuestion, // confirmation: OK and Cancel with a question icon
};

enum class MessageBoxResult { Ok, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageBoxResult messageBox(const std::string& text, MessageBoxStyle style) = 0;
};

} // namespace orbo
