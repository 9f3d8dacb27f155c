/*
 * Runs the search for the mouse, and the handling of its removal, against a simulated set of HID
 * nodes. DiscoverDevice walks the collections by index, fills a DeviceLink with a read and a write
 * handle and passes device changes to the callback it was given; HandleDeviceChange then decides
 * whether a change ends that link. The simulation logs the indexes examined, the opens and the
 * reports, so the tests can check how far the walk went as well as its result. A change can be
 * judged only against a link that DiscoverDevice has filled.
 */
#include "device/DeviceLink.h"
#include "device/ReportTransport.h"
#include "platform/sim/Descriptors.h"
#include "platform/sim/SimulatedMouse.h"

#include <gtest/gtest.h>

#include <numeric>

namespace orbo {
namespace {

using sim::SimNode;
using sim::SimulatedMouse;

// Differs from mouseVendorId, so nodes with it must be passed over.
constexpr std::uint16_t otherVendor = 0x1D6B;

SimNode keyboard(const char* path) {
    return {path, otherVendor, 0x0104, sim::keyboardDescriptor()};
}

// The last index is included: indexesUpTo(4) is 0, 1, 2, 3, 4.
std::vector<std::size_t> indexesUpTo(std::size_t last) {
    std::vector<std::size_t> indexes(last + 1);
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

TEST(DiscoverDevice, WithoutTheMouseTriesEveryIndexAndLinksNothing) {
    const struct {
        const char* name;
        std::vector<SimNode> nodes;
    } cases[] = {
        {"no HID device", {}},
        {"only a keyboard", {keyboard("/dev/hidraw0")}},
        // The maker's vendor id with a product id of another device is not the mouse.
        {"same vendor, other product",
         {{"/dev/hidraw3", mouseVendorId, 0x1087, sim::gamingMouseVendorDescriptor()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedMouse hid(c.nodes);
        DeviceLink link;
        EXPECT_FALSE(DiscoverDevice(link, hid, [](const DeviceChange&) {}));
        // The walk has no early end when the list runs out: even with no device it asks for all
        // indexes from 0 to 99.
        EXPECT_EQ(hid.examinedIndexes(), indexesUpTo(99));
        // Not even the node with the matching vendor id is opened; the product id has to match
        // too.
        EXPECT_TRUE(hid.opens().empty());
        EXPECT_TRUE(link.devicePath.empty());
        EXPECT_EQ(link.readHandle, noHidHandle);
        EXPECT_EQ(link.writeHandle, noHidHandle);
    }
}

TEST(DiscoverDevice, LinksAsSoonAsBothCollectionsAreOpenInAnyOrder) {
    const std::string readNode = "/dev/hidraw5";
    const std::string writeNode = "/dev/hidraw6";
    const auto mouse = [](std::string path, std::uint16_t product, std::vector<std::uint8_t> d) {
        return SimNode{std::move(path), mouseVendorId, product, std::move(d)};
    };
    const struct {
        const char* name;
        std::vector<SimNode> nodes;
        // Indexes count collections, not nodes, so one node can take up several of them. The walk
        // must stop at this one, where the second of the two needed collections is found.
        std::size_t lastExamined;
        // The node of the read collection, even where the write collection was found first on
        // another node.
        std::string devicePath;
    } cases[] = {
        // keyboard (0, 1), pointer (2), read (3), write (4); the trailing keyboard is not seen.
        {"first product id",
         [&] {
             // The added keyboard lies behind the mouse's collections; examining it would make the
             // list of indexes longer than 0 to 4.
             auto nodes = SimulatedMouse::standardNodes(mouseProductIdFirst);
             nodes.push_back(keyboard("/dev/hidraw9"));
             return nodes;
         }(),
         4, SimulatedMouse::vendorPath},
        {"second product id", SimulatedMouse::standardNodes(mouseProductIdSecond), 4,
         SimulatedMouse::vendorPath},
        // write (0), keyboard (1, 2), pointer (3), read (4), then a keyboard never examined.
        {"write collection first on its own node",
         {mouse(writeNode, mouseProductIdSecond, sim::writeCollectionDescriptor()),
          keyboard("/dev/hidraw0"),
          mouse("/dev/hidraw1", mouseProductIdSecond, sim::plainMouseDescriptor()),
          mouse(readNode, mouseProductIdSecond, sim::readCollectionDescriptor()),
          keyboard("/dev/hidraw7")},
         4,
         readNode},
        // read (0), write (1) in one node with the write collection described first.
        {"one node, write collection described first",
         {mouse(readNode, mouseProductIdFirst,
                [] {
                    // Joins the two descriptors so that a single node offers both collections,
                    // with the write collection's bytes first.
                    auto d = sim::writeCollectionDescriptor();
                    const auto r = sim::readCollectionDescriptor();
                    d.insert(d.end(), r.begin(), r.end());
                    return d;
                }()),
          keyboard("/dev/hidraw0")},
         1,
         readNode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedMouse hid(c.nodes);
        DeviceLink link;
        EXPECT_TRUE(DiscoverDevice(link, hid, [](const DeviceChange&) {}));
        EXPECT_EQ(hid.examinedIndexes(), indexesUpTo(c.lastExamined));
        EXPECT_NE(link.readHandle, noHidHandle);
        EXPECT_NE(link.writeHandle, noHidHandle);
        EXPECT_EQ(link.readCaps.inputReportLength, 8);
        EXPECT_EQ(link.writeCaps.featureReportLength, 8);
        EXPECT_EQ(link.devicePath, c.devicePath);
        EXPECT_TRUE(link.devicePresent);
        EXPECT_TRUE(hid.watching());
        // Only the two vendor collections are opened, each once and the right way.
        const auto opens = hid.opens();
        ASSERT_EQ(opens.size(), 2u);
        // Of the two opens one is for writing and the other is not, in whichever order they came.
        EXPECT_NE(opens[0].forWriting, opens[1].forWriting);
    }
}

// The mouse leaves between the walk's listing and its opening of the collections: the removal
// is heard, and it is the removal of the linked mouse.
TEST(DiscoverDevice, AnUnplugRightAfterTheListingIsHeard) {
    SimulatedMouse hid;
    // Arranged before the walk, because the unplugging has to happen inside DiscoverDevice, after
    // the listing.
    hid.unplugWhenListed();
    DeviceLink link;
    std::vector<DeviceChange> heard;
    // The callback only stores the changes, since they arrive while the link is still being
    // filled. The call returns true although no handle was opened: being found in the listing is
    // enough for that.
    EXPECT_TRUE(DiscoverDevice(link, hid, [&](const DeviceChange& change) {
        heard.push_back(change);
    }));
    EXPECT_EQ(link.readHandle, noHidHandle);
    EXPECT_EQ(link.writeHandle, noHidHandle);
    ASSERT_FALSE(heard.empty());
    bool linkedMouseGone = false;
    for (const DeviceChange& change : heard)
        linkedMouseGone = HandleDeviceChange(link, change) || linkedMouseGone;
    EXPECT_TRUE(linkedMouseGone);
    EXPECT_FALSE(link.devicePresent);
}

TEST(DiscoverDevice, AWriteCollectionThatWillNotOpenLeavesTheMouseLinkedButSilent) {
    SimulatedMouse hid;
    // Only opening for writing fails, so the read collection on the same path can still be opened.
    hid.failOpenForWriting(SimulatedMouse::vendorPath);
    DeviceLink link;
    EXPECT_TRUE(DiscoverDevice(link, hid, {}));
    EXPECT_EQ(hid.examinedIndexes(), indexesUpTo(99)); // never both open: the walk goes on
    EXPECT_NE(link.readHandle, noHidHandle);
    EXPECT_EQ(link.writeHandle, noHidHandle);

    // Key, consumer, driver exit and feature report are all tried without a write handle; none may
    // reach the mouse, and none may fail the test by crashing.
    SendKeyOrButton(link, 0x04, ActionDown);
    SendConsumer(link, 24);
    SendDriverExit(link);
    SendFeatureReport(link);
    EXPECT_TRUE(hid.reports().empty());
    EXPECT_EQ(link.keyReportSlots[0], 0x04); // the state still moves on
}

// A change ends the link only if it is a removal and its path is that of the linked node,
// /dev/hidraw2 here. Letter case does not count, so /DEV/HidRaw2 ends it as well, while an arrival
// under the same path does not.
TEST(DeviceChange, OnlyTheRemovalOfTheLinkedNodeEndsTheLink) {
    const struct {
        const char* name;
        DeviceChange change;
        bool ends;
    } cases[] = {
        {"removal of another device", {DeviceChangeKind::Removal, "/dev/hidraw0"}, false},
        {"arrival of any device", {DeviceChangeKind::Arrival, "/dev/hidraw7"}, false},
        {"arrival named like the mouse", {DeviceChangeKind::Arrival, "/dev/hidraw2"}, false},
        {"removal of the mouse", {DeviceChangeKind::Removal, "/dev/hidraw2"}, true},
        {"removal in other letter case", {DeviceChangeKind::Removal, "/DEV/HidRaw2"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedMouse hid;
        DeviceLink link;
        std::vector<bool> heard;
        ASSERT_TRUE(DiscoverDevice(link, hid, [&](const DeviceChange& change) {
            heard.push_back(HandleDeviceChange(link, change));
        }));
        hid.announce(c.change);
        // Compares the whole list, so the announcement must be heard exactly once and with the
        // expected answer.
        EXPECT_EQ(heard, std::vector<bool>{c.ends});
        EXPECT_EQ(link.devicePresent, !c.ends);
    }
}

TEST(DeviceChange, UnpluggingTheSimulatedMouseIsHeardAsItsRemoval) {
    SimulatedMouse hid;
    DeviceLink link;
    bool ended = false;
    ASSERT_TRUE(DiscoverDevice(link, hid, [&](const DeviceChange& change) {
        // Keeps an earlier true, so a further change heard during the same unplugging cannot reset
        // it.
        ended = HandleDeviceChange(link, change) || ended;
    }));
    hid.unplug();
    // No change is announced by hand here: the removal that the simulation sends by itself must
    // carry a path that matches the link.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(link.devicePresent);
}

} // namespace
} // namespace orbo
