// Any bytes as what a compositor's IPC socket sends: the reader ends on every input without
// reading past it, takes the same messages however the bytes arrive, and every window it names
// has texts of valid, bounded UTF-8.
#include "platform/linux/FocusText.h"
#include "platform/linux/I3Ipc.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

using orbo::linux_os::I3IpcMessage;

std::vector<I3IpcMessage> messagesOf(std::string_view stream, std::size_t split) {
    orbo::linux_os::I3IpcReader reader;
    std::vector<I3IpcMessage> messages;
    for (const std::string_view part : {stream.substr(0, split), stream.substr(split)}) {
        reader.append(part);
        while (auto message = reader.next())
            messages.push_back(std::move(*message));
    }
    return messages;
}

void checkWindow(const orbo::FocusedWindow& window) {
    check(orbo::linux_os::focusName(window.windowClass).has_value());
    check(orbo::linux_os::focusName(window.executable).has_value());
    check(window.title.size() <= orbo::linux_os::kFocusTitleBytes &&
          orbo::linux_os::focusTitle(window.title) == window.title);
    check(window.pid >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto whole = messagesOf(stream, stream.size());
    const auto split = messagesOf(stream, data[0] % (stream.size() + 1));
    check(whole.size() == split.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        check(whole[i].type == split[i].type && whole[i].payload == split[i].payload);
    for (const I3IpcMessage& message : whole) {
        const auto payload = orbo::linux_os::parseJson(message.payload);
        if (!payload)
            continue;
        if (const auto window = orbo::linux_os::focusChangeOf(message, *payload))
            checkWindow(*window);
        for (const auto& window : orbo::linux_os::windowsOfTree(*payload))
            checkWindow(window);
    }
    return 0;
}
