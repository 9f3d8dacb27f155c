#pragma once
// The program profiles' host: it learns the window in front and runs the switch (ProgramSwitch.h)
// on the UI thread. The window tells it of each Apply and opens its dialog from the menus.

namespace orbo {

class ProgramProfiles {
public:
    virtual ~ProgramProfiles() = default;
    // An Apply just put the window's profile on the mouse: what should run now goes out.
    virtual void applied() = 0;
    // The "Program Profiles…" item of the tray and window menus.
    virtual void showDialog() = 0;
};

} // namespace orbo
