#include "platform/linux/FocusText.h"

#include "platform/linux/ProcessExecutable.h"

namespace orbo::linux_os {

namespace {

// The length of the valid UTF-8 sequence at the start of text; 0 when it starts none.
std::size_t sequenceAt(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    unsigned point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

// The length of text's longest valid prefix of at most limit bytes that ends on a character;
// nothing when text is no valid UTF-8 at all.
std::optional<std::size_t> validPrefix(std::string_view text, std::size_t limit) {
    std::size_t kept = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceAt(text.substr(at));
        if (length == 0)
            return std::nullopt;
        at += length;
        if (at <= limit)
            kept = at;
    }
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
