#pragma once
// HID access: the interfaces of the HID devices present, opening them, reading input reports,
// sending feature reports and learning of removals. On Linux one hidraw node carries one USB
// interface; every top-level collection of its report descriptor is one HidInterface here, so
// several entries may share a path.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orbo {

// What the device describes for one top-level collection. Report lengths count the report ID
// byte when the collection uses report IDs; 0 when it has no report of that kind.
struct HidCaps {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    std::uint16_t inputReportLength = 0;
    std::uint16_t featureReportLength = 0;

    bool operator==(const HidCaps&) const = default;
};

struct HidInterface {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    HidCaps caps;
};

// An opened interface. Handles are small non-negative numbers owned by the HidAccess that gave
// them out; noHidHandle marks "not open".
using HidHandle = int;
inline constexpr HidHandle noHidHandle = -1;

enum class DeviceChangeKind { Arrival, Removal };

struct DeviceChange {
    DeviceChangeKind kind = DeviceChangeKind::Arrival;
    std::string path; // the device node the message is about
};

// Called on a thread of the backend; the receiver hands the change to its own thread.
using DeviceChangeHandler = std::function<void(const DeviceChange&)>;

// One device node as the system lists it, for telling the user what is there and whether they
// may use it.
struct HidNode {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    bool mayRead = false; // this user may open it for reading
    bool mayWrite = false;
    std::vector<HidCaps> collections; // empty when the node could not be read
};

// One snapshot of the present HID interfaces, walked by index. An index with no readable
// interface answers nothing without ending the walk.
class HidInterfaceSet {
public:
    virtual ~HidInterfaceSet() = default;
    virtual std::optional<HidInterface> interfaceAt(std::size_t index) = 0;
};

class HidAccess {
public:
    virtual ~HidAccess() = default;

    virtual std::unique_ptr<HidInterfaceSet> presentInterfaces() = 0;

    // Every HID node present, also those this user may not open.
    virtual std::vector<HidNode> listNodes() = 0;

    // noHidHandle when the interface cannot be opened.
    virtual HidHandle openForReading(const std::string& path) = 0;
    virtual HidHandle openForWriting(const std::string& path) = 0;

    // Blocks until one input report has arrived and returns its length (byte 0 is its report ID,
    // at most buffer.size() bytes are written), or -1 at once on a failure, a removal of the
    // device or a close of the handle from another thread.
    virtual int readInputReport(HidHandle handle, std::span<std::uint8_t> buffer) = 0;

    // Sends the whole report, byte 0 being its report ID. False when it did not reach the device.
    virtual bool sendFeatureReport(HidHandle handle, std::span<const std::uint8_t> report) = 0;

    // Wakes a read blocked on the handle and releases it.
    virtual void close(HidHandle handle) = 0;

    // Starts delivering arrivals and removals of HID device nodes to the handler; a later call
    // replaces the handler (an empty one stops the delivery). Once a call returns, the handler it
    // replaced is neither running nor called again, so its owner may go.
    virtual void watchDeviceChanges(DeviceChangeHandler handler) = 0;
};

} // namespace orbo
