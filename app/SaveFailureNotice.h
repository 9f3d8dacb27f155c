#pragma once
// The program's files as the application writes them. A write that fails (a read-only file or
// folder, a full disk, an installed tree) is told to the user in a message box naming the file,
// so nobody believes settings were kept that were not; the program goes on. Writes come from the
// UI thread and the player, so the message goes by the UI thread. A user action writes several
// keys and files before the UI thread gets back to its posted messages: the failures up to the
// moment the message is closed are told in that one message, and a later failure (the next Save
// or Export) in a message of its own.

#include "platform/ProfileFiles.h"

#include <atomic>

namespace orbo {

class Dialogs;
class WindowHost;
struct AppState;

class SaveFailureNotice final : public ProfileFiles {
public:
    // The message goes to `window`'s thread and is shown by `dialogs`; neither is used before a
    // write fails, so both may be built after this.
    SaveFailureNotice(ProfileFiles& inner, const AppState& state, WindowHost& window,
                      Dialogs& dialogs)
        : inner_(inner), state_(state), window_(window), dialogs_(dialogs) {}

    std::string readValue(const std::string& path, std::string_view section, std::string_view key,
                          std::size_t n) override;
    bool writeValue(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) override;
    bool writeValues(const std::string& path, std::span<const IniWrite> writes) override;
    bool writeFiles(std::span<const FileWrites> files) override;
    bool fileExists(const std::string& path) override;
    bool fileReadable(const std::string& path) override;
    FileFailure lastFailure() override { return inner_.lastFailure(); }

private:
    bool noted(bool written, const std::string& paths);

    ProfileFiles& inner_;
    const AppState& state_;
    WindowHost& window_;
    Dialogs& dialogs_;
    std::atomic<bool> told_{false};
};

} // namespace orbo
