#pragma once
// The seam between the system's own code and the machine it runs on. Each member is one family
// of operations; a backend (platform/qt + platform/linux, or platform/sim in tests) supplies them.
// Every member is always there: a member is made from a reference, so a platform that leaves one
// out does not compile and no caller has to ask whether a member may be called. A function that
// needs only a few families takes those (see config/), so a caller without a window, such as the
// command line, need not invent the rest.

namespace orbo {

class ProfileFiles;
class Dialogs;
class Images;
class HidAccess;
class SystemSettings;
class RepaintRequester;
class Shell;
class ThreadPriority;
class WindowHost;
class Tray;
class PopupMenus;
class PowerEvents;
class SingleInstance;
class PopupWindows;
class KeyboardCapture;
class ProgramProfiles;

// A pointer that cannot be null: it has no default and is only made from a reference.
template <class T> class NotNull {
public:
    NotNull(T& target) : target_(&target) {}
    T* operator->() const { return target_; }
    T& operator*() const { return *target_; }
    T* get() const { return target_; }

private:
    T* target_;
};

struct Platform {
    NotNull<ProfileFiles> files;
    // The skin's layout files, which are only read.
    NotNull<ProfileFiles> layoutFiles;
    NotNull<Dialogs> dialogs;
    NotNull<Images> images;
    NotNull<HidAccess> hid;
    NotNull<SystemSettings> settings;
    NotNull<RepaintRequester> repaint;
    NotNull<Shell> shell;
    NotNull<ThreadPriority> threadPriority;
    NotNull<WindowHost> window;
    NotNull<Tray> tray;
    NotNull<PopupMenus> menus;
    NotNull<PowerEvents> power;
    NotNull<SingleInstance> instance;
    NotNull<PopupWindows> popups;
    NotNull<KeyboardCapture> keyboard;
    NotNull<ProgramProfiles> programs;
};

} // namespace orbo
