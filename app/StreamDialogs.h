#pragma once
// Dialogs for the commands that run without a window: what a message box would show goes to a
// stream, and every question is answered with OK.

#include "platform/Dialogs.h"

#include <ostream>

namespace orbo {

class StreamDialogs : public Dialogs {
public:
    explicit StreamDialogs(std::ostream& err) : err_(err) {}
    MessageBoxResult messageBox(const std::string& text, MessageBoxStyle) override {
        err_ << text << '\n';
        return MessageBoxResult::Ok;
    }

private:
    std::ostream& err_;
};

} // namespace orbo
