#pragma once
// The keyboard as the main window's key filter sees it, and its capture while a macro is
// recorded: every keystroke of the desktop then goes to the program and to no other application.

#include <cstdint>
#include <functional>

namespace orbo {

// A key message (KeyMessage) and its virtual-key code; true swallows it.
using KeyFilter = std::function<bool(std::uint32_t message, std::uint32_t virtualKey)>;

class KeyboardCapture {
public:
    virtual ~KeyboardCapture() = default;
    // Runs for every key message of the main window and its controls, captured or not.
    virtual void setKeyFilter(KeyFilter filter) = 0;
    // Runs when the main window hides or is minimised: a recording must not outlive it there.
    virtual void setWindowAway(std::function<void()> away) = 0;
    // False when the window system refuses (another client holds the keyboard, or the session
    // has no global grab): only the keys that reach the program's own window are then seen.
    virtual bool capture() = 0;
    virtual void release() = 0;
};

} // namespace orbo
