#pragma once
// The link to the mouse: its two vendor collections, opened once at start-up and kept for the
// life of the process, and the outgoing report state shared by every sender.

#include "device/FeatureReport.h"
#include "platform/Hid.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace orbo {

inline constexpr std::uint16_t mouseVendorId = 0x18F8;
inline constexpr std::uint16_t mouseProductIdFirst = 0x1086;
inline constexpr std::uint16_t mouseProductIdSecond = 0x0FC0;
inline constexpr std::uint16_t readUsagePage = 0xFF00;
inline constexpr std::uint16_t writeUsagePage = 0xFF01;
inline constexpr std::uint16_t vendorCollectionUsage = 0x0001;
inline constexpr std::size_t mostInterfacesExamined = 100;

bool isMouseIdentity(std::uint16_t vendorId, std::uint16_t productId);

// Discovery runs on the UI thread while the listener already polls readHandle, so the handles,
// the access and the presence flag are atomics; each caps record is written before its handle
// is published and is read only after the handle was seen open.
struct DeviceLink {
    std::atomic<HidAccess*> hid{nullptr};
    std::atomic<HidHandle> readHandle{noHidHandle};
    std::atomic<HidHandle> writeHandle{noHidHandle};
    // Counts the openings of the read collection, so that a reader with nothing to read can sleep
    // on it (an atomic wait) until there is something; a reader told to end counts one more.
    std::atomic<std::uint32_t> readLinkChanges{0};
    HidCaps readCaps;
    HidCaps writeCaps;
    std::string devicePath; // UI thread only
    std::atomic<bool> devicePresent{false};

    FeatureReport featureReport;
    // Player state carried between reports; changed only under featureReport.mutex.
    std::array<std::uint8_t, 6> keyReportSlots{};
    std::uint8_t mouseButtonMask = 0xFF;
};

// Registers onDeviceChange for device arrivals and removals, then walks the present HID
// interfaces (indexes 0 to 99), opens the mouse's read and write collections and stops once both
// are open. Returns devicePresent: true as soon as any interface of the mouse was seen, even when
// a collection could not be opened.
bool DiscoverDevice(DeviceLink& link, HidAccess& hid, DeviceChangeHandler onDeviceChange);

// True when the change is the removal of the linked mouse (its node named in any letter case);
// then devicePresent becomes false and the caller ends the application. Any other change is
// ignored.
bool HandleDeviceChange(DeviceLink& link, const DeviceChange& change);

} // namespace orbo
