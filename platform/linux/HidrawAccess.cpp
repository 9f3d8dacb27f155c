#include "platform/linux/HidrawAccess.h"

#include "device/ReportDescriptor.h"
#include "platform/linux/FileDescriptor.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <libudev.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace orbo::linux_os {

namespace {

// Identity and collections of one node; nothing when it cannot be opened or queried.
std::optional<std::vector<HidInterface>> interfacesOf(const std::string& path) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    hidraw_devinfo info{};
    int size = 0;
    if (::ioctl(fd.get(), HIDIOCGRAWINFO, &info) < 0 ||
        ::ioctl(fd.get(), HIDIOCGRDESCSIZE, &size) < 0 || size < 0 ||
        size > HID_MAX_DESCRIPTOR_SIZE)
        return std::nullopt;
    hidraw_report_descriptor descriptor{};
    descriptor.size = static_cast<std::uint32_t>(size);
    if (::ioctl(fd.get(), HIDIOCGRDESC, &descriptor) < 0)
        return std::nullopt;
    const auto collections =
        parseReportDescriptor(std::span<const std::uint8_t>(descriptor.value, descriptor.size));
    if (!collections)
        return std::nullopt;
    std::vector<HidInterface> interfaces;
    for (const auto& caps : *collections)
        interfaces.push_back({path, static_cast<std::uint16_t>(info.vendor),
                              static_cast<std::uint16_t>(info.product), caps});
    return interfaces;
}

// HID_ID reads "bus:vendor:product" in hexadecimal, as "0003:000018F8:00001086".
void identityOf(const char* hidId, HidNode& node) {
    unsigned bus = 0, vendor = 0, product = 0;
    if (hidId != nullptr && std::sscanf(hidId, "%x:%x:%x", &bus, &vendor, &product) == 3) {
        node.vendorId = static_cast<std::uint16_t>(vendor);
        node.productId = static_cast<std::uint16_t>(product);
    }
}

// Calls visit with each hidraw device present and its device node (null when it has none).
template <typename Visit>
void forEachNode(udev* context, Visit visit) {
    if (context == nullptr)
        return;
    udev_enumerate* enumerate = udev_enumerate_new(context);
    udev_enumerate_add_match_subsystem(enumerate, "hidraw");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
        udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
        if (device == nullptr)
            continue;
        visit(device, udev_device_get_devnode(device));
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
}

// The walk's snapshot: one entry per collection, and one empty entry for a node that could not
// be read, so that it costs an index as a failing interface would.
class NodeSet : public HidInterfaceSet {
public:
    explicit NodeSet(std::vector<std::optional<HidInterface>> entries)
        : entries_(std::move(entries)) {}

    std::optional<HidInterface> interfaceAt(std::size_t index) override {
        return index < entries_.size() ? entries_[index] : std::nullopt;
    }

private:
    std::vector<std::optional<HidInterface>> entries_;
};

} // namespace

// An open node and the event that wakes a read blocked on it. Shared with a blocked reader so
// that a close never lets its descriptor number be reused under the read.
struct HidrawAccess::OpenNode {
    FileDescriptor fd;
    FileDescriptor wake{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    explicit OpenNode(int descriptor) : fd(descriptor) {}
};

HidrawAccess::HidrawAccess() : udev_(udev_new()) {}

HidrawAccess::~HidrawAccess() {
    if (watcher_.joinable()) {
        signal(stopFd_);
        watcher_.join();
    }
    if (stopFd_ >= 0)
        ::close(stopFd_);
    if (udev_ != nullptr)
        udev_unref(udev_);
}

std::unique_ptr<HidInterfaceSet> HidrawAccess::presentInterfaces() {
    std::vector<std::optional<HidInterface>> entries;
    forEachNode(udev_, [&](udev_device*, const char* node) {
        const auto interfaces = node != nullptr ? interfacesOf(node) : std::nullopt;
        if (interfaces)
            entries.insert(entries.end(), interfaces->begin(), interfaces->end());
        else
            entries.emplace_back();
    });
    return std::make_unique<NodeSet>(std::move(entries));
}

std::vector<HidNode> HidrawAccess::listNodes() {
    std::vector<HidNode> nodes;
    forEachNode(udev_, [&](udev_device* device, const char* path) {
        if (path == nullptr)
            return;
        HidNode node;
        node.path = path;
        // The identity comes from the HID device above the node, which anyone may read.
        if (udev_device* hid = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr))
            identityOf(udev_device_get_property_value(hid, "HID_ID"), node);
        node.mayRead = ::access(path, R_OK) == 0;
        node.mayWrite = ::access(path, W_OK) == 0;
        if (const auto interfaces = interfacesOf(path))
            for (const auto& interface : *interfaces)
                node.collections.push_back(interface.caps);
        nodes.push_back(std::move(node));
    });
    return nodes;
}

HidHandle HidrawAccess::openForReading(const std::string& path) {
    return open(path, O_RDONLY);
}

HidHandle HidrawAccess::openForWriting(const std::string& path) {
    return open(path, O_WRONLY);
}

HidHandle HidrawAccess::open(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return noHidHandle;
    auto node = std::make_shared<OpenNode>(fd);
    if (node->wake.get() < 0)
        return noHidHandle;
    std::lock_guard lock(mutex_);
    const HidHandle handle = nextHandle_++;
    nodes_[handle] = std::move(node);
    return handle;
}

std::shared_ptr<HidrawAccess::OpenNode> HidrawAccess::find(HidHandle handle) {
    std::lock_guard lock(mutex_);
    const auto found = nodes_.find(handle);
    return found == nodes_.end() ? nullptr : found->second;
}

int HidrawAccess::readInputReport(HidHandle handle, std::span<std::uint8_t> buffer) {
    const auto node = find(handle);
    if (!node)
        return -1;
    pollfd fds[2] = {{node->fd.get(), POLLIN, 0}, {node->wake.get(), POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        // A woken read, a removed node (POLLHUP/POLLERR) or a failed poll all end the read.
        if (ready < 0 || fds[1].revents != 0 || (fds[0].revents & POLLIN) == 0)
            return -1;
        const auto length = ::read(node->fd.get(), buffer.data(), buffer.size());
        if (length < 0 && errno == EINTR)
            continue;
        return length < 0 ? -1 : static_cast<int>(length);
    }
}

bool HidrawAccess::sendFeatureReport(HidHandle handle, std::span<const std::uint8_t> report) {
    const auto node = find(handle);
    if (!node || report.empty())
        return false;
    // The ioctl takes a writable buffer although it only reads from it.
    std::vector<std::uint8_t> bytes(report.begin(), report.end());
    return ::ioctl(node->fd.get(), HIDIOCSFEATURE(bytes.size()), bytes.data()) >= 0;
}

void HidrawAccess::close(HidHandle handle) {
    std::shared_ptr<OpenNode> node;
    {
        std::lock_guard lock(mutex_);
        const auto found = nodes_.find(handle);
        if (found == nodes_.end())
            return;
        node = std::move(found->second);
        nodes_.erase(found);
    }
    signal(node->wake.get());
}

void HidrawAccess::watchDeviceChanges(DeviceChangeHandler handler) {
    {
        std::lock_guard delivery(handlerMutex_);
        handler_ = std::move(handler);
    }
    std::lock_guard lock(mutex_);
    if (watcher_.joinable())
        return;
    // The monitor receives before this returns, so that a removal right after a walk that
    // follows is heard. A udev context must not be shared between threads: the watcher gets one
    // of its own, made here and used only there.
    udev* context = udev_new();
    udev_monitor* monitor = context ? udev_monitor_new_from_netlink(context, "udev") : nullptr;
    stopFd_ = monitor ? ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
    if (stopFd_ < 0 ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        if (stopFd_ >= 0)
            ::close(std::exchange(stopFd_, -1));
        if (monitor != nullptr)
            udev_monitor_unref(monitor);
        if (context != nullptr)
            udev_unref(context);
        return;
    }
    watcher_ = std::thread([this, context, monitor, stopFd = stopFd_] {
        watch(monitor, stopFd);
        udev_monitor_unref(monitor);
        udev_unref(context);
    });
}

void HidrawAccess::watch(udev_monitor* monitor, int stopFd) {
    pollfd fds[2] = {{udev_monitor_get_fd(monitor), POLLIN, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents != 0)
            break;
        udev_device* device = udev_monitor_receive_device(monitor);
        if (device == nullptr)
            continue;
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        if (action != nullptr && node != nullptr) {
            const std::string what = action;
            DeviceChange change{
                what == "remove" ? DeviceChangeKind::Removal : DeviceChangeKind::Arrival, node};
            std::lock_guard delivery(handlerMutex_);
            if ((what == "add" || what == "remove") && handler_)
                handler_(change);
        }
        udev_device_unref(device);
    }
}

} // namespace orbo::linux_os
