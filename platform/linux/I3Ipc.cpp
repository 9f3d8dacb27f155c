#include "platform/linux/I3Ipc.h"

#include "platform/linux/FocusText.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace orbo::linux_os {

namespace {

constexpr std::string_view kMagic = "i3-ipc";
constexpr std::size_t kHeader = kMagic.size() + 8;

std::uint32_t wordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

std::string_view stringMember(const JsonValue& node, std::string_view name) {
    const JsonValue* value = node.member(name);
    return value != nullptr && value->kind == JsonValue::Kind::String ? value->string
                                                                      : std::string_view();
}

bool flag(const JsonValue& node, std::string_view name) {
    const JsonValue* value = node.member(name);
    return value != nullptr && value->kind == JsonValue::Kind::Boolean && value->boolean;
}

// Sway gives every window's pid; i3 gives none.
int pidOf(const JsonValue& node) {
    const JsonValue* pid = node.member("pid");
    if (pid == nullptr || pid->kind != JsonValue::Kind::Number || !(pid->number > 0) ||
        pid->number > INT_MAX || std::floor(pid->number) != pid->number)
        return 0;
    return static_cast<int>(pid->number);
}

// A Wayland window has an app_id; an X11 one (XWayland, or any under i3) window properties.
bool isWindow(const JsonValue& node) {
    const JsonValue* appId = node.member("app_id");
    const JsonValue* properties = node.member("window_properties");
    return (appId != nullptr && appId->kind == JsonValue::Kind::String) ||
           (properties != nullptr && properties->kind == JsonValue::Kind::Object);
}

FocusedWindow windowOf(const JsonValue& node) {
    std::string_view windowClass = stringMember(node, "app_id");
    if (windowClass.empty())
        if (const JsonValue* properties = node.member("window_properties"))
            windowClass = stringMember(*properties, "class");
    return focusedWindowOf(windowClass, pidOf(node), stringMember(node, "name"))
        .value_or(FocusedWindow{});
}

// Calls visit on the node and every node under it, tiled and floating; stops when visit says so.
template <typename Visit> bool walk(const JsonValue& node, const Visit& visit) {
    if (node.kind != JsonValue::Kind::Object)
        return false;
    if (visit(node))
        return true;
    for (const char* children : {"nodes", "floating_nodes"})
        if (const JsonValue* list = node.member(children))
            for (const JsonValue& child : list->items)
                if (walk(child, visit))
                    return true;
    return false;
}

std::optional<FocusedWindow> windowEventFocus(const JsonValue& event) {
    const std::string_view change = stringMember(event, "change");
    const JsonValue* container = event.member("container");
    if (container == nullptr || container->kind != JsonValue::Kind::Object)
        return std::nullopt;
    if (change == "focus" || (change == "title" && flag(*container, "focused")))
        return windowOf(*container);
    if (change == "close" && flag(*container, "focused"))
        return FocusedWindow{};
    return std::nullopt;
}

// A workspace with no window takes the focus without a window event.
std::optional<FocusedWindow> workspaceEventFocus(const JsonValue& event) {
    const JsonValue* current = event.member("current");
    if (stringMember(event, "change") != "focus" || current == nullptr ||
        current->kind != JsonValue::Kind::Object)
        return std::nullopt;
    const bool anyWindow = walk(*current, [](const JsonValue& node) { return isWindow(node); });
    return anyWindow ? std::nullopt : std::optional<FocusedWindow>(FocusedWindow{});
}

std::optional<FocusedWindow> treeFocus(const JsonValue& tree) {
    const JsonValue* focused = nullptr;
    walk(tree, [&](const JsonValue& node) {
        if (flag(node, "focused"))
            focused = &node;
        return focused != nullptr;
    });
    if (focused == nullptr)
        return std::nullopt;
    return isWindow(*focused) ? windowOf(*focused) : FocusedWindow{};
}

} // namespace

std::string i3IpcFrame(std::uint32_t type, std::string_view payload) {
    std::string frame(kMagic);
    const auto length = static_cast<std::uint32_t>(payload.size());
    frame.append(reinterpret_cast<const char*>(&length), sizeof length);
    frame.append(reinterpret_cast<const char*>(&type), sizeof type);
    frame.append(payload);
    return frame;
}

bool I3IpcReader::append(std::string_view bytes) {
    if (!why_.empty())
        return false;
    // What was taken already goes before the buffer grows.
    buffer_.erase(0, start_);
    start_ = 0;
    buffer_.append(bytes);
    return true;
}

std::optional<I3IpcMessage> I3IpcReader::next() {
    if (!why_.empty() || buffer_.size() - start_ < kHeader)
        return std::nullopt;
    if (std::string_view(buffer_).substr(start_, kMagic.size()) != kMagic) {
        why_ = "the compositor's IPC socket sent something that is no message";
        return std::nullopt;
    }
    const std::uint32_t length = wordAt(buffer_, start_ + kMagic.size());
    if (length > kI3IpcLongest) {
        why_ = "the compositor's IPC socket sent a message of " + std::to_string(length) +
               " bytes, more than is taken";
        return std::nullopt;
    }
    if (buffer_.size() - start_ - kHeader < length)
        return std::nullopt;
    I3IpcMessage message;
    message.type = wordAt(buffer_, start_ + kMagic.size() + 4);
    message.payload = buffer_.substr(start_ + kHeader, length);
    start_ += kHeader + length;
    return message;
}

std::optional<FocusedWindow> focusChangeOf(const I3IpcMessage& message, const JsonValue& payload) {
    switch (message.type) {
    case kI3WindowEvent:
        return windowEventFocus(payload);
    case kI3WorkspaceEvent:
        return workspaceEventFocus(payload);
    case kI3GetTree:
        return treeFocus(payload);
    default:
        return std::nullopt;
    }
}

std::vector<FocusedWindow> windowsOfTree(const JsonValue& tree) {
    std::vector<FocusedWindow> windows;
    walk(tree, [&](const JsonValue& node) {
        if (isWindow(node))
            windows.push_back(windowOf(node));
        return false;
    });
    return windows;
}

} // namespace orbo::linux_os
