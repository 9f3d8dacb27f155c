/*
 * Keeps one whole number in an ini file under the folder it is given. Only the path is held
 * between calls: read() and write() each make their own IniFileStore, so a read goes back to the
 * store instead of repeating what was last written. Both end by recording success or failure on
 * the object.
 */
#include "platform/linux/KdeWheelLines.h"

#include "platform/linux/IniFileStore.h"

#include <charconv>

namespace orbo::linux_os {

namespace {

constexpr const char* kGroup = "KDE";
constexpr const char* kKey = "WheelScrollLines";
constexpr int kPlasmaDefault = 3; // what Plasma scrolls while the key is absent
constexpr std::size_t kValueLength = 16;

} // namespace

KdeWheelLines::KdeWheelLines(std::string configHome) : path_(std::move(configHome) + "/kdeglobals") {}

std::string KdeWheelLines::name() const {
    return path_ + " [" + kGroup + "] " + kKey;
}

std::optional<int> KdeWheelLines::read() {
    IniFileStore files;
    const std::string text = files.readValue(path_, kGroup, kKey, kValueLength);
    if (text.empty()) {
        succeeded();
        return kPlasmaDefault;
    }
    int lines = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), lines);
    // A number too large for int sets error, while "0" and "-2" parse but fall below 1; each is
    // reported as a failure quoting the text.
    if (error != std::errc() || lines < 1)
        return failed("it holds \"" + text + "\"");
    succeeded();
    return lines;
}

bool KdeWheelLines::write(int lines) {
    IniFileStore files;
    const std::string text = std::to_string(lines);
    files.writeValue(path_, kGroup, kKey, text);
    // The store does not report failures; what it wrote shows whether it could.
    if (files.readValue(path_, kGroup, kKey, kValueLength) != text) {
        failed("it could not be written");
        return false;
    }
    succeeded();
    return true;
}

} // namespace orbo::linux_os
