#pragma once
// The IPC protocol of Sway and i3, without the socket: frames ("i3-ipc", a 32-bit length and a
// 32-bit type, both in the machine's byte order, then a JSON payload) and what their window
// events and trees say of the window in front. Everything here reads outside input: a frame
// longer than kI3IpcLongest, or bytes that are no frame, break the stream for good.

#include "platform/FocusedWindow.h"
#include "platform/linux/JsonText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbo::linux_os {

// A tree of a large desktop stays well below this.
constexpr std::uint32_t kI3IpcLongest = 8u << 20;

constexpr std::uint32_t kI3Subscribe = 2;
constexpr std::uint32_t kI3GetTree = 4;
constexpr std::uint32_t kI3EventBit = 0x80000000u;
constexpr std::uint32_t kI3WorkspaceEvent = kI3EventBit | 0;
constexpr std::uint32_t kI3WindowEvent = kI3EventBit | 3;

struct I3IpcMessage {
    std::uint32_t type = 0;
    std::string payload;
};

std::string i3IpcFrame(std::uint32_t type, std::string_view payload);

class I3IpcReader {
public:
    // Takes the bytes that arrived; false once the stream is broken (why() says how).
    bool append(std::string_view bytes);
    // The next whole message, in order; nothing until one is complete or once broken.
    std::optional<I3IpcMessage> next();
    const std::string& why() const { return why_; }

private:
    std::string buffer_;
    std::size_t start_ = 0;
    std::string why_;
};

// What one message says of the window in front: nothing when it says nothing of it; an empty
// window when nothing nameable is in front (a focused workspace without windows, a closed focused
// window, a window whose class is no acceptable text).
std::optional<FocusedWindow> focusChangeOf(const I3IpcMessage& message, const JsonValue& payload);

// The windows of a get_tree answer, in the tree's order.
std::vector<FocusedWindow> windowsOfTree(const JsonValue& tree);

} // namespace orbo::linux_os
