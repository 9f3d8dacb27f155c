#pragma once
// HID access through the kernel's hidraw nodes: libudev lists them and reports their removal,
// the hidraw ioctls give identity and report descriptor, and every top-level collection of a
// node's descriptor is one interface.

#include "platform/Hid.h"

#include <map>
#include <memory>
#include <mutex>
#include <thread>

struct udev;
struct udev_monitor;

namespace orbo::linux_os {

class HidrawAccess : public HidAccess {
public:
    HidrawAccess();
    ~HidrawAccess() override;
    HidrawAccess(const HidrawAccess&) = delete;
    HidrawAccess& operator=(const HidrawAccess&) = delete;

    std::unique_ptr<HidInterfaceSet> presentInterfaces() override;
    std::vector<HidNode> listNodes() override;
    HidHandle openForReading(const std::string& path) override;
    HidHandle openForWriting(const std::string& path) override;
    int readInputReport(HidHandle handle, std::span<std::uint8_t> buffer) override;
    bool sendFeatureReport(HidHandle handle, std::span<const std::uint8_t> report) override;
    void close(HidHandle handle) override;
    void watchDeviceChanges(DeviceChangeHandler handler) override;

private:
    struct OpenNode;

    HidHandle open(const std::string& path, int flags);
    std::shared_ptr<OpenNode> find(HidHandle handle);
    void watch(udev_monitor* monitor, int stopFd);

    udev* udev_ = nullptr;
    std::mutex mutex_;
    std::map<HidHandle, std::shared_ptr<OpenNode>> nodes_;
    HidHandle nextHandle_ = 0;
    // Held while the handler runs, so that replacing it waits for a call in progress.
    std::mutex handlerMutex_;
    DeviceChangeHandler handler_; // guarded by handlerMutex_
    int stopFd_ = -1;
    std::thread watcher_;
};

} // namespace orbo::linux_os
