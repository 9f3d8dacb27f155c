#include "platform/linux/FocusText.h"

#include "base/Utf16.h"
#include "platform/linux/ProcessExecutable.h"

namespace orbo::linux_os {

namespace {

// The length of text's longest valid prefix of at most limit bytes that ends on a character;
// nothing when text is no valid UTF-8 at all.
std::optional<std::size_t> validPrefix(std::string_view text, std::size_t limit) {
    if (!isValidUtf8(text))
        return std::nullopt;
    if (text.size() <= limit)
        return text.size();
    std::size_t kept = limit;
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80)
        --kept;
    return kept;
}

} // namespace

std::optional<std::string> focusName(std::string_view text) {
    if (text.size() > kFocusNameBytes || !validPrefix(text, kFocusNameBytes))
        return std::nullopt;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
    return std::string(text);
}

std::string focusTitle(std::string_view text) {
    const auto kept = validPrefix(text, kFocusTitleBytes);
    return kept ? std::string(text.substr(0, *kept)) : std::string();
}

std::optional<FocusedWindow> focusedWindowOf(std::string_view windowClass, int pid,
                                             std::string_view title) {
    auto name = focusName(windowClass);
    if (!name || pid < 0)
        return std::nullopt;
    FocusedWindow window;
    window.windowClass = std::move(*name);
    window.pid = pid;
    // A file name is bytes; one that is no acceptable name is left out rather than mangled.
    window.executable = focusName(executableOf(pid)).value_or(std::string());
    window.title = focusTitle(title);
    return window;
}

bool sameWindow(const FocusedWindow& a, const FocusedWindow& b) {
    return a.windowClass == b.windowClass && a.executable == b.executable && a.title == b.title &&
           a.pid == b.pid;
}

} // namespace orbo::linux_os
