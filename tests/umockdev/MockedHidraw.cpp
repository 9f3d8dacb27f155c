/*
 * Builds a umockdev testbed with one mocked hidraw device per simulated node and plays the
 * kernel's side of each. The constructor turns a node into a sysfs entry, a raw pseudo-terminal
 * and an ioctl handler. After that, the program's ioctls arrive in handleIoctl, which answers from
 * the Node's descriptor or stores a feature report in it, while sendInput and announceRemoval push
 * data and events the other way. The stored reports are shared between the handler and the test
 * that reads or waits for them, so both sides take the Node's mutex.
 */
#include "tests/umockdev/MockedHidraw.h"

#include <umockdev.h>

#include <algorithm>
#include <cstring>
#include <linux/hidraw.h>
#include <linux/input.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace orbo::test {

// Lives on the heap because the signal handler holds its raw address, which must not change when
// the vector of nodes grows. The mutex and condition variable are mutable so that const queries
// can lock and wait.
struct MockedHidraw::Node {
    sim::SimNode device;
    std::string syspath;
    UMockdevIoctlBase* handler = nullptr;
    int input = -1; // the testbed's end of the node; owned by the testbed
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    // Guarded by mutex. Nothing clears it, so counts run from the construction of the machine.
    std::vector<std::vector<std::uint8_t>> features;
};

namespace {

// The node's answer to one ioctl; the memory the caller passed is resolved, written here and
// synced back when the call completes.
template <typename Fill>
gboolean answer(UMockdevIoctlClient* client, std::size_t size, long result, Fill fill) {
    // The ioctl argument is itself a pointer; resolving follows it to size bytes of the caller's
    // memory. If that fails, the caller gets EFAULT and fill never runs, so no feature report is
    // stored.
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    UMockdevIoctlData* data = umockdev_ioctl_data_resolve(arg, 0, size, nullptr);
    if (data == nullptr) {
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return TRUE;
    }
    // Must come before completion, which lets the caller go on. A feature report is thus already
    // stored when the sender's ioctl returns, and a test may read it without waiting.
    fill(data->data);
    umockdev_ioctl_client_complete(client, result, 0);
    g_object_unref(data);
    return TRUE;
}

gboolean handleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer user) {
    auto& node = *static_cast<MockedHidraw::Node*>(user);
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    const auto& descriptor = node.device.descriptor;
    if (request == HIDIOCGRAWINFO) {
        return answer(client, sizeof(hidraw_devinfo), 0, [&](std::uint8_t* memory) {
            hidraw_devinfo info{};
            info.bustype = BUS_USB;
            // The field is signed, so an ID above 0x7FFF turns negative with the same bits: 0x8001
            // is stored as -32767.
            info.vendor = static_cast<__s16>(node.device.vendorId);
            info.product = static_cast<__s16>(node.device.productId);
            std::memcpy(memory, &info, sizeof info);
        });
    }
    if (request == HIDIOCGRDESCSIZE) {
        return answer(client, sizeof(int), 0, [&](std::uint8_t* memory) {
            const int size = static_cast<int>(descriptor.size());
            std::memcpy(memory, &size, sizeof size);
        });
    }
    if (request == HIDIOCGRDESC) {
        return answer(client, sizeof(hidraw_report_descriptor), 0, [&](std::uint8_t* memory) {
            hidraw_report_descriptor asked{};
            // The caller states in the size field how many bytes it wants. Asking for 16 bytes of
            // a 50-byte descriptor copies 16, asking for 4096 copies 50; the size field itself is
            // left as it was.
            std::memcpy(&asked.size, memory, sizeof asked.size);
            const std::size_t size = std::min<std::size_t>(asked.size, descriptor.size());
            std::copy_n(descriptor.begin(), size, memory + offsetof(hidraw_report_descriptor, value));
        });
    }
    // HIDIOCSFEATURE(len): its length is part of the request.
    if (_IOC_TYPE(request) == 'H' && _IOC_NR(request) == 0x06 &&
        _IOC_DIR(request) == (_IOC_READ | _IOC_WRITE)) {
        // An 8-byte report has 8 encoded in its request number, so the request cannot be compared
        // with one constant as above. The same length is the ioctl's result.
        const std::size_t length = _IOC_SIZE(request);
        return answer(client, length, static_cast<long>(length), [&](std::uint8_t* memory) {
            {
                std::lock_guard lock(node.mutex);
                node.features.emplace_back(memory, memory + length);
            }
            node.changed.notify_all();
        });
    }
    // Any other request is not completed here; FALSE leaves it to umockdev.
    return FALSE;
}

// Pads to four upper-case digits, 0x1A giving "001A". A 16-bit value never needs more, so text has
// room for it and the terminator.
std::string hex4(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

} // namespace

MockedHidraw::MockedHidraw() : nodes_(sim::SimulatedMouse::standardNodes(mouseProductIdFirst)) {
    testbed_ = umockdev_testbed_new();
    int interfaceNumber = 0;
    for (const sim::SimNode& device : nodes_) {
        auto node = std::make_unique<Node>();
        node->device = device;
        // "/dev/hidraw1" gives the name "hidraw1" and the minor "1", which also ends the HID
        // instance number ".0001".
        const std::string name = device.path.substr(device.path.rfind('/') + 1);
        const std::string minor = name.substr(std::string("hidraw").size());
        // The keyboard on its own port, the mouse's two interfaces on the next one: libudev lists
        // them in this order, as the simulated mouse does.
        const std::string port = device.vendorId == mouseVendorId ? "1-2" : "1-1";
        // The interface number runs on across both ports, so no two nodes share one.
        node->syspath = "/devices/pci0000:00/0000:00:14.0/usb1/" + port + "/" + port + ":1." +
                        std::to_string(interfaceNumber++) + "/0003:" + hex4(device.vendorId) +
                        ":" + hex4(device.productId) + ".000" + minor + "/hidraw/" + name;
        const std::string description = "P: " + node->syspath + "\nN: " + name +
                                        "\nE: SUBSYSTEM=hidraw\nE: DEVNAME=" + device.path +
                                        "\nA: dev=240:" + minor + "\n";
        GError* error = nullptr;
        if (!umockdev_testbed_add_from_string(testbed_, description.c_str(), &error))
            throw std::runtime_error(error->message);
        // The description takes the path without "/sys", but the uevent in announceRemoval needs
        // it with the prefix.
        node->syspath = "/sys" + node->syspath;
        // Input reports pass unchanged: no line discipline between the two ends.
        node->input = umockdev_testbed_get_dev_fd(testbed_, device.path.c_str());
        // A terminal in cooked mode could turn a 0x0D byte of a report into 0x0A and hold bytes
        // back until a line ends.
        termios raw{};
        if (node->input < 0 || ::tcgetattr(node->input, &raw) != 0)
            throw std::runtime_error("no pseudo-terminal behind " + device.path);
        ::cfmakeraw(&raw);
        ::tcsetattr(node->input, TCSANOW, &raw);
        node->handler = umockdev_ioctl_base_new();
        g_signal_connect(node->handler, "handle-ioctl", G_CALLBACK(handleIoctl), node.get());
        if (!umockdev_testbed_attach_ioctl(testbed_, device.path.c_str(), node->handler, &error))
            throw std::runtime_error(error->message);
        // Moves ownership only; the address given to the signal stays valid.
        mocked_.push_back(std::move(node));
    }
}

// Each handler is detached while its Node still exists, since mocked_ is destroyed after this
// body. The testbed goes last because detaching needs it.
MockedHidraw::~MockedHidraw() {
    for (const auto& node : mocked_) {
        umockdev_testbed_detach_ioctl(testbed_, node->device.path.c_str(), nullptr);
        g_object_unref(node->handler);
    }
    g_object_unref(testbed_);
}

// Matches the whole device path and throws on an unknown one, so a mistyped path cannot pass for a
// node that received nothing.
MockedHidraw::Node& MockedHidraw::node(const std::string& path) const {
    for (const auto& node : mocked_)
        if (node->device.path == path)
            return *node;
    throw std::invalid_argument("no mocked node " + path);
}

// Returns a copy made under the lock, which later reports do not change.
std::vector<std::vector<std::uint8_t>> MockedHidraw::features(const std::string& path) const {
    const Node& n = node(path);
    std::lock_guard lock(n.mutex);
    return n.features;
}

bool MockedHidraw::waitForFeatures(const std::string& path, std::size_t count,
                                   std::chrono::steady_clock::time_point deadline) const {
    const Node& n = node(path);
    std::unique_lock lock(n.mutex);
    // The condition is tested before the first wait, so reports that came earlier count too. At
    // the deadline the result is whether enough have arrived by then.
    return n.changed.wait_until(lock, deadline, [&] { return n.features.size() >= count; });
}

bool MockedHidraw::sendInput(const std::string& path, const std::vector<std::uint8_t>& report) {
    const Node& n = node(path);
    // A failed write (-1) and a partial one both give false.
    return ::write(n.input, report.data(), report.size()) == static_cast<ssize_t>(report.size());
}

// Sends only the event. The Node stays, so its feature reports can still be read afterwards.
void MockedHidraw::announceRemoval(const std::string& path) {
    umockdev_testbed_uevent(testbed_, node(path).syspath.c_str(), "remove");
}

} // namespace orbo::test
