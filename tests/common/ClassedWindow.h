#pragma once
// A client window of the test's own on the X display, with the WM_CLASS, _NET_WM_PID and
// WM_CLIENT_MACHINE the test gives it (well-formed or not), brought to the front the EWMH way.

#include <xcb/xcb.h>

#include <cstdint>
#include <string>

namespace orbo::test {

class ClassedWindow {
public:
    struct Properties {
        std::string instance = "client";
        std::string windowClass;
        std::uint32_t pid = 0; // none when 0
        std::string machine;   // none when empty
        std::string title = "a client window";
    };

    explicit ClassedWindow(const Properties& properties) : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        root_ = screen->root;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, root_, 100, 100, 200, 120, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const std::string classes = properties.instance + '\0' + properties.windowClass + '\0';
        put(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, classes.size(), classes.data());
        put(XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, properties.title.size(), properties.title.data());
        if (properties.pid != 0)
            put(atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &properties.pid);
        if (!properties.machine.empty())
            put(XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8, properties.machine.size(),
                properties.machine.data());
        // ICCCM hints: the window takes the input focus.
        const std::uint32_t hints[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
        put(XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
        xcb_map_window(c_, window_);
        xcb_flush(c_);
    }
    ~ClassedWindow() { xcb_disconnect(c_); }
    ClassedWindow(const ClassedWindow&) = delete;
    ClassedWindow& operator=(const ClassedWindow&) = delete;

    bool connected() const { return !xcb_connection_has_error(c_); }
    std::uint32_t id() const { return window_; }

    // Asks the window manager to make the window active, as a pager would.
    void activate() {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = atom("_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 2; // from a pager: honoured whatever the focus stealing rules
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c_);
    }

    // Whether the window manager made it the active window.
    bool active() {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, root_, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        const bool is =
            reply != nullptr && xcb_get_property_value_length(reply) == 4 &&
            *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) == window_;
        free(reply);
        return is;
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::string(name).size()), name),
            nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
        free(reply);
        return atom;
    }
    void put(xcb_atom_t property, xcb_atom_t type, std::uint8_t format, std::size_t count,
             const void* data) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, property, type, format,
                            static_cast<std::uint32_t>(count), data);
    }

    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    xcb_window_t window_ = 0;
};

} // namespace orbo::test
