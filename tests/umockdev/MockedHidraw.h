#pragma once
// A machine with the mouse's two hidraw nodes beside a keyboard, as umockdev builds it: sysfs
// entries that libudev enumerates, /dev nodes backed by pseudo-terminals (what the test writes to
// a node's other end, the program reads as input reports), uevents, and an ioctl handler per node
// that answers the hidraw ioctls from the node's real report descriptor and keeps every feature
// report sent to it. The test program must run under umockdev's preload library.

#include "platform/sim/SimulatedMouse.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;

namespace orbo::test {

class MockedHidraw {
public:
    // The nodes of the simulated mouse (keyboard, pointer node, vendor node) with their paths,
    // identities and descriptors.
    MockedHidraw();
    ~MockedHidraw();
    MockedHidraw(const MockedHidraw&) = delete;
    MockedHidraw& operator=(const MockedHidraw&) = delete;

    const std::vector<sim::SimNode>& nodes() const { return nodes_; }

    // The feature reports sent to a node so far, in order.
    std::vector<std::vector<std::uint8_t>> features(const std::string& node) const;
    // Waits until a node has received n feature reports or the deadline passed.
    bool waitForFeatures(const std::string& node, std::size_t n,
                         std::chrono::steady_clock::time_point deadline) const;

    // Writes bytes to the node as the device would send an input report.
    bool sendInput(const std::string& node, const std::vector<std::uint8_t>& report);
    // The kernel's removal event for a node.
    void announceRemoval(const std::string& node);

    struct Node; // one mocked node and what it received

private:
    Node& node(const std::string& path) const;

    std::vector<sim::SimNode> nodes_;
    UMockdevTestbed* testbed_ = nullptr;
    std::vector<std::unique_ptr<Node>> mocked_;
};

} // namespace orbo::test
