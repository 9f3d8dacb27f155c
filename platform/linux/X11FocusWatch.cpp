/*
 * Follows the active window of an X screen over a private xcb connection and describes windows by
 * class, title, process id and executable. open() connects, interns the atoms and subscribes to
 * the root's property changes; the owner then waits on descriptor() and calls readChanges(), which
 * drains the events, reads the active window again and reports it when it differs from the last
 * one. openWindows() describes the window manager's client list in the same way. Both read replies
 * on the one connection, and once readChanges() has set why_ the object stays failed: neither asks
 * the server again.
 */
#include "platform/linux/X11FocusWatch.h"

#include "base/Utf16.h"
#include "config/ProgramRules.h"
#include "platform/linux/ProcessExecutable.h"

#include <xcb/xcb.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace orbo::linux_os {

namespace {

constexpr std::size_t kMostTextBytes = kProgramNameBytes;
// More windows than anyone keeps open; a longer list is cut.
constexpr std::uint32_t kMostClientWindows = 1024;

// Owns a reply that xcb allocated with malloc. A null reply is fine, since free accepts null; a
// copy would free the same reply twice.
template <class T> struct Freed {
    T* reply;
    ~Freed() { std::free(reply); }
};

// Valid UTF-8 of at most kMostTextBytes, cut between whole characters. A name that is not UTF-8
// is read as Latin-1, as ICCCM has STRING properties; anything else gives nothing.
std::string cleanText(std::string_view bytes, bool latin1) {
    // Text properties may carry a closing NUL or several strings; what follows the first NUL is
    // dropped. Without a NUL, find gives npos and the whole view stays.
    bytes = bytes.substr(0, bytes.find('\0'));
    std::string text;
    if (isValidUtf8(bytes)) {
        text = bytes;
    } else if (latin1) {
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                text += c;
            } else {
                // Latin-1 bytes from 0x80 up become two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3
                // and 0x80 | 0x29 = 0xA9.
                text += static_cast<char>(0xC0 | (byte >> 6));
                text += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
    }
    std::size_t end = std::min(text.size(), kMostTextBytes);
    // text[end] is the first byte dropped. If it is a continuation byte the cut would split a
    // character, so the end moves back to that character's lead byte, which goes too. Text within
    // the limit has end == size and skips the loop.
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

std::string hostName() {
    std::array<char, HOST_NAME_MAX + 1> name{};
    // One byte less than the array is offered, so the last zero stays and the name is terminated
    // even if it was cut. The empty name of a failure makes describe() treat no window as local.
    if (::gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return name.data();
}

// The file name of the process's executable; empty where /proc does not tell (another user's
// process, one that ended) or the name cannot be shown.
std::string executableName(std::uint32_t pid) {
    // A larger value would turn negative in the cast to int below.
    if (pid > static_cast<std::uint32_t>(INT_MAX))
        return {};
    const std::string name = executableOf(static_cast<int>(pid));
    // A name that is too long is dropped, not cut: a shortened file name would be the name of
    // another program.
    return isValidUtf8(name) && name.size() <= kMostTextBytes ? name : std::string();
}

} // namespace

// Defined here so that the header needs no xcb types. open() fills it once, and the atoms stay
// valid for the life of the connection.
struct X11FocusWatch::Atoms {
    xcb_atom_t active = XCB_NONE;
    xcb_atom_t clientList = XCB_NONE;
    xcb_atom_t pid = XCB_NONE;
    xcb_atom_t name = XCB_NONE;
    xcb_atom_t utf8 = XCB_NONE;
};

namespace {

// Requests are sent first and their replies read after, so a window costs one round trip.
xcb_get_property_cookie_t ask(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                              xcb_atom_t type, std::uint32_t bytes) {
    // The length counts 32-bit units, rounded up: 255 bytes ask for 258 / 4 = 64 units, so up to
    // three bytes more than asked may come back. The first 0 leaves the property in place.
    return xcb_get_property(c, 0, window, property, type, 0, (bytes + 3) / 4);
}

// The bytes of an 8-bit property of the given type (any type for XCB_ATOM_ANY).
std::string textReply(xcb_connection_t* c, xcb_get_property_cookie_t cookie, xcb_atom_t type) {
    // A window that closed in the meantime makes the request fail; xcb then gives a null reply,
    // handled like a missing property, whose format is 0.
    Freed<xcb_get_property_reply_t> reply{xcb_get_property_reply(c, cookie, nullptr)};
    if (reply.reply == nullptr || reply.reply->format != 8 ||
        (type != XCB_ATOM_ANY && reply.reply->type != type))
        return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.reply));
    const int length = xcb_get_property_value_length(reply.reply);
    return length > 0 ? std::string(bytes, static_cast<std::size_t>(length)) : std::string();
}

// The 32-bit items of a property of the given type.
std::vector<std::uint32_t> cardinalsReply(xcb_connection_t* c, xcb_get_property_cookie_t cookie,
                                          xcb_atom_t type) {
    Freed<xcb_get_property_reply_t> reply{xcb_get_property_reply(c, cookie, nullptr)};
    if (reply.reply == nullptr || reply.reply->format != 32 || reply.reply->type != type)
        return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.reply));
    // xcb gives the length in bytes, so 8 bytes are two items.
    const int length = xcb_get_property_value_length(reply.reply) / 4;
    return length > 0 ? std::vector<std::uint32_t>(items, items + length)
                      : std::vector<std::uint32_t>();
}

xcb_atom_t internAtom(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie) {
    Freed<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(c, cookie, nullptr)};
    return reply.reply != nullptr ? reply.reply->atom : XCB_NONE;
}

} // namespace

std::unique_ptr<X11FocusWatch> X11FocusWatch::open(const std::string& displayName,
                                                   std::string& why) {
    int screenNumber = 0;
    xcb_connection_t* c =
        xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber);
    // xcb_connect does not return null on failure but a connection in an error state, which must
    // still be disconnected.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        why = "no X server answers";
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // xcb_connect took the screen number from the display name: ":0.1" gives 1 and one step. When
    // the server has fewer screens, rem reaches 0.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(c);
        why = "the X server has no such screen";
        return nullptr;
    }
    const xcb_window_t root = screens.data->root;
    const auto intern = [c](std::string_view name) {
        // The 0 has the server create an atom it does not know yet, so the property can be watched
        // before a window manager has set it.
        return xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data());
    };
    // The five requests go out before the first reply is read, so together they cost one round
    // trip.
    const auto active = intern("_NET_ACTIVE_WINDOW");
    const auto clientList = intern("_NET_CLIENT_LIST");
    const auto pid = intern("_NET_WM_PID");
    const auto name = intern("_NET_WM_NAME");
    const auto utf8 = intern("UTF8_STRING");
    auto atoms = std::make_unique<Atoms>();
    atoms->active = internAtom(c, active);
    atoms->clientList = internAtom(c, clientList);
    atoms->pid = internAtom(c, pid);
    atoms->name = internAtom(c, name);
    atoms->utf8 = internAtom(c, utf8);
    if (atoms->active == XCB_NONE || atoms->utf8 == XCB_NONE) {
        xcb_disconnect(c);
        why = "the X server did not answer";
        return nullptr;
    }
    // Only the root's property changes wake this connection; no other window's events are asked.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Subscribed before the first readChanges() reads the property, so a change after that read
    // brings an event.
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // No reply is awaited here, so without the flush the request could stay in xcb's output
    // buffer.
    xcb_flush(c);
    return std::unique_ptr<X11FocusWatch>(new X11FocusWatch(c, root, std::move(atoms)));
}

X11FocusWatch::X11FocusWatch(xcb_connection_t* connection, std::uint32_t root,
                             std::unique_ptr<Atoms> atoms)
    : connection_(connection), root_(root), atoms_(std::move(atoms)), host_(hostName()) {}

// Closes the descriptor handed out by descriptor(); the owner must have stopped waiting on it.
X11FocusWatch::~X11FocusWatch() {
    xcb_disconnect(connection_);
}

int X11FocusWatch::descriptor() const {
    return xcb_get_file_descriptor(connection_);
}

// Empties the queue even after a match, as events left in it would not make the descriptor
// readable again. The mask 0x7F takes off the bit that marks events sent by another client.
bool X11FocusWatch::takeEvents() {
    bool activeChanged = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            activeChanged =
                activeChanged || (notify->window == root_ && notify->atom == atoms_->active);
        }
        std::free(event);
    }
    return activeChanged;
}

bool X11FocusWatch::readChanges(const std::function<void(const FocusedWindow&)>& changed) {
    if (!why_.empty())
        return false;
    // takeEvents() stands first so that the queue is drained on the first call too.
    bool look = takeEvents() || !reported_;
    // The replies read while looking may bring further events in behind them; those wait in the
    // connection's queue where the descriptor no longer shows them, so they are taken here.
    while (look && !xcb_connection_has_error(connection_)) {
        const std::uint32_t active = activeWindow();
        // Several events in a row end in one report of the latest window, and a return to the same
        // window in none. reported_ is needed because lastActive_ starts at 0, which is also
        // XCB_NONE: without it a start with no window in front would go unreported.
        if (!reported_ || active != lastActive_) {
            reported_ = true;
            lastActive_ = active;
            changed(active == XCB_NONE ? FocusedWindow{} : describe(active));
        }
        look = takeEvents();
    }
    if (xcb_connection_has_error(connection_)) {
        why_ = "the connection to the X server was lost";
        return false;
    }
    return true;
}

std::uint32_t X11FocusWatch::activeWindow() {
    const auto items = cardinalsReply(
        connection_, ask(connection_, root_, atoms_->active, XCB_ATOM_WINDOW, 4), XCB_ATOM_WINDOW);
    // A missing property or one of another type gives no items and counts as no window in front.
    return items.size() == 1 ? items.front() : XCB_NONE;
}

FocusedWindow X11FocusWatch::describe(std::uint32_t window) {
    xcb_connection_t* c = connection_;
    // WM_CLASS holds two names; room for the longest of each.
    const auto classCookie =
        ask(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 2 * kMostTextBytes + 2);
    const auto pidCookie = ask(c, window, atoms_->pid, XCB_ATOM_CARDINAL, 4);
    const auto machineCookie = ask(c, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 256);
    const auto nameCookie = ask(c, window, atoms_->name, atoms_->utf8, kMostTextBytes + 1);
    const auto oldNameCookie =
        ask(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, kMostTextBytes + 1);

    FocusedWindow described;
    // The property reads "xterm\0XTerm\0": the first NUL is at 5, and the class starts at 6.
    // Without a NUL the class stays empty.
    const std::string classes = textReply(c, classCookie, XCB_ATOM_STRING);
    if (const auto end = classes.find('\0'); end != std::string::npos)
        described.windowClass = cleanText(std::string_view(classes).substr(end + 1), true);
    const auto pid = cardinalsReply(c, pidCookie, XCB_ATOM_CARDINAL);
    const std::string machine = textReply(c, machineCookie, XCB_ATOM_STRING);
    // A pid of another machine names some unrelated process here.
    if (pid.size() == 1 && !host_.empty() && machine.substr(0, machine.find('\0')) == host_) {
        described.pid =
            pid.front() <= static_cast<std::uint32_t>(INT_MAX) ? static_cast<int>(pid.front()) : 0;
        described.executable = executableName(pid.front());
    }
    described.title = cleanText(textReply(c, nameCookie, atoms_->utf8), false);
    // Read even when the newer title is there: each request sent needs its reply taken, or the
    // reply would stay queued in the connection.
    const std::string oldName = cleanText(textReply(c, oldNameCookie, XCB_ATOM_STRING), true);
    if (described.title.empty())
        described.title = oldName;
    return described;
}

std::vector<FocusedWindow> X11FocusWatch::openWindows() {
    std::vector<FocusedWindow> windows;
    if (!why_.empty())
        return windows;
    // 4 * 1024 bytes make 1024 units in ask(), one for each window id.
    const auto clients = cardinalsReply(
        connection_,
        ask(connection_, root_, atoms_->clientList, XCB_ATOM_WINDOW, 4 * kMostClientWindows),
        XCB_ATOM_WINDOW);
    for (const std::uint32_t window : clients) {
        FocusedWindow described = describe(window);
        // A rule names a program by class or executable, so a window with neither is of no use to
        // the caller.
        if (!described.windowClass.empty() || !described.executable.empty())
            windows.push_back(std::move(described));
    }
    return windows;
}

} // namespace orbo::linux_os
