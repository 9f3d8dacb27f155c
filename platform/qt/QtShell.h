#pragma once
// What the desktop opens for the program, through Qt's desktop services.

#include "platform/Shell.h"

namespace orbo::qt {

class QtShell : public Shell {
public:
    // The desktop's URL handler gets the address as one argument; no shell reads it.
    void openUrl(const std::string& url) override;
};

} // namespace orbo::qt
