#include "device/DeviceLink.h"

#include <algorithm>
#include <cctype>

namespace orbo {

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Keeps the caps and opens the path, unless that collection is already open: a second
// collection of the same kind must not leak the first handle or change caps under a reader.
template <typename Open>
void openCollection(std::atomic<HidHandle>& handle, HidCaps& caps, const HidInterface& found,
                    Open open) {
    if (handle.load() != noHidHandle)
        return;
    caps = found.caps;
    handle.store(open(found.path));
}

} // namespace

bool isMouseIdentity(std::uint16_t vendorId, std::uint16_t productId) {
    return vendorId == mouseVendorId &&
           (productId == mouseProductIdFirst || productId == mouseProductIdSecond);
}

bool DiscoverDevice(DeviceLink& link, HidAccess& hid, DeviceChangeHandler onDeviceChange) {
    link.devicePresent = false;
    link.hid = &hid;
    // Watching starts before the walk: a mouse unplugged right after the walk saw it must still
    // be heard of.
    hid.watchDeviceChanges(std::move(onDeviceChange));
    const auto interfaces = hid.presentInterfaces();
    for (std::size_t index = 0; index < mostInterfacesExamined; ++index) {
        const auto found = interfaces ? interfaces->interfaceAt(index) : std::nullopt;
        if (!found || !isMouseIdentity(found->vendorId, found->productId))
            continue;
        link.devicePresent = true;
        link.devicePath = found->path;
        if (found->caps.usage == vendorCollectionUsage) {
            if (found->caps.usagePage == readUsagePage) {
                openCollection(link.readHandle, link.readCaps, *found,
                               [&](const std::string& path) { return hid.openForReading(path); });
                link.readLinkChanges.fetch_add(1);
                link.readLinkChanges.notify_all();
            } else if (found->caps.usagePage == writeUsagePage) {
                openCollection(link.writeHandle, link.writeCaps, *found,
                               [&](const std::string& path) { return hid.openForWriting(path); });
            }
        }
        if (link.readHandle != noHidHandle && link.writeHandle != noHidHandle)
            break;
    }
    return link.devicePresent;
}

bool HandleDeviceChange(DeviceLink& link, const DeviceChange& change) {
    if (change.kind != DeviceChangeKind::Removal ||
        !equalIgnoringCase(change.path, link.devicePath))
        return false;
    link.devicePresent = false;
    return true;
}

} // namespace orbo
