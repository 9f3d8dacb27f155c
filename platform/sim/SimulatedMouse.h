#pragma once
// A firmware emulator behind the HID access interface: it presents the mouse's nodes beside
// unrelated devices with real report descriptors, decodes every feature report it receives into
// the firmware's state, logs each one with its time of arrival, and plays input reports and
// failures on demand.

#include "device/DeviceLink.h"
#include "platform/Hid.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace orbo::sim {

// One hidraw node: a device interface whose descriptor may hold several top-level collections.
struct SimNode {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::vector<std::uint8_t> descriptor;
};

struct LoggedReport {
    std::chrono::steady_clock::time_point time;
    std::vector<std::uint8_t> bytes;
};

struct DpiLevelState {
    std::uint8_t stepCode = 0;
    std::uint8_t red = 0; // the 0..15 values as sent
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// What the firmware holds after the reports it has received.
struct FirmwareState {
    std::array<std::uint8_t, 9> buttonFunctions{}; // device function by hardware button id 1..8
    std::uint8_t activeDpiLevel = 0;
    std::uint8_t dpiEnableMask = 0;
    std::array<DpiLevelState, 6> dpiLevels{};
    std::uint8_t wheelStatus = 0;
    std::uint8_t ledColourMask = 0;
    std::uint8_t ledModeByte = 0;
    std::uint16_t fireUnits = 0; // rapid-fire interval in units of 8 ms
    std::array<std::uint8_t, 6> heldKeys{};
    std::uint8_t mouseButtonMask = 0xFF;
    std::uint16_t lastConsumerUsage = 0;
    bool driverExited = false;
};

struct OpenRecord {
    std::string path;
    bool forWriting = false;
};

class SimulatedMouse : public HidAccess {
public:
    static constexpr const char* keyboardPath = "/dev/hidraw0";
    static constexpr const char* pointerPath = "/dev/hidraw1";
    static constexpr const char* vendorPath = "/dev/hidraw2";

    // A keyboard, then the mouse's pointer node and its vendor node.
    explicit SimulatedMouse(std::uint16_t productId = mouseProductIdFirst);
    explicit SimulatedMouse(std::vector<SimNode> nodes);
    ~SimulatedMouse() override;

    static std::vector<SimNode> standardNodes(std::uint16_t productId);

    // HidAccess
    std::unique_ptr<HidInterfaceSet> presentInterfaces() override;
    std::vector<HidNode> listNodes() override;
    HidHandle openForReading(const std::string& path) override;
    HidHandle openForWriting(const std::string& path) override;
    int readInputReport(HidHandle handle, std::span<std::uint8_t> buffer) override;
    bool sendFeatureReport(HidHandle handle, std::span<const std::uint8_t> report) override;
    void close(HidHandle handle) override;
    void watchDeviceChanges(DeviceChangeHandler handler) override;

    // Input reports, queued on the node of the read collection and padded or cut to its input
    // report length.
    void injectInput(std::vector<std::uint8_t> bytes);
    // As many input reports as a reader may be behind by, as the kernel keeps for a hidraw reader.
    static constexpr std::size_t inputQueueBound = 64;
    // Waits until the read collection's queue has room for another input report, so that a feed
    // from outside faster than the program reads is held back instead of growing the queue without
    // end. Returns at once when the mouse is unplugged or the waits were ended.
    void waitForInputRoom();
    // Ends every wait for room, now and later: the feed is going away.
    void endInputWaits();
    // A feed waits for room now.
    bool feedWaiting() const;
    void pressButton(int hwButtonId);
    void releaseButton(int hwButtonId);
    void changeDpi(int hwButtonId, int newLevel);
    // The DPI change of the first button whose firmware function changes the DPI level; false
    // when no button does (nothing mapped one yet).
    bool changeDpiLevel(int newLevel);

    // Failures on demand.
    void failOpenForReading(const std::string& path);
    void failOpenForWriting(const std::string& path);
    void setSendsFail(bool fail);
    // The node is there but this user may not open it: it cannot be opened, and its descriptor
    // cannot be read, so it offers no interfaces.
    void denyAccess(const std::string& path);
    // Unplugs the mouse: its nodes vanish, blocked reads return, sends fail, and the watcher
    // hears the removal of each of its nodes.
    void unplug();
    // Unplugs the mouse as soon as the next walk has listed the present interfaces: it sees the
    // mouse, but the nodes are gone by the time it opens them.
    void unplugWhenListed();
    // Delivers a device change of some other device to the watcher, as the system would.
    void announce(const DeviceChange& change);

    // Called with each report the firmware accepts, in the order they arrive, before the sender
    // learns the report went out. It may read the mouse, but not send to it. Replacing the
    // observer waits for a call in progress.
    void setReportObserver(std::function<void(const LoggedReport&)> observer);

    // What happened.
    std::vector<LoggedReport> reports() const;
    // Waits until at least n reports were logged or the deadline passed; true when they were.
    bool waitForReports(std::size_t n, std::chrono::steady_clock::time_point deadline) const;
    FirmwareState firmware() const;
    std::vector<std::size_t> examinedIndexes() const;
    std::vector<OpenRecord> opens() const;
    // A device change handler is registered.
    bool watching() const;

private:
    class InterfaceSet;
    struct Handle {
        std::string path;
        bool forWriting = false;
        bool open = true;
    };

    HidHandle open(const std::string& path, bool forWriting);
    bool isMouseNode(const SimNode& node) const;
    const SimNode* readNode() const;
    void decode(std::span<const std::uint8_t> report);
    void recordExamined(std::size_t index);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<SimNode> nodes_;
    std::set<std::string> unplugged_;
    std::set<std::string> readFailures_;
    std::set<std::string> writeFailures_;
    std::set<std::string> denied_;
    bool sendsFail_ = false;
    std::vector<Handle> handles_; // indexed by HidHandle
    std::map<std::string, std::deque<std::vector<std::uint8_t>>> inputQueues_;
    std::vector<LoggedReport> log_;
    FirmwareState firmware_;
    std::vector<std::size_t> examined_;
    std::vector<OpenRecord> opens_;
    // Held across one accepted send and its observer call; taken before mutex_.
    std::mutex observerMutex_;
    std::function<void(const LoggedReport&)> observer_; // guarded by observerMutex_
    bool unplugWhenListed_ = false;
    bool inputWaitsEnded_ = false;
    int feedsWaiting_ = 0;
    // Held while the watcher runs, as the real access does, so that replacing it waits.
    mutable std::mutex watcherMutex_;
    DeviceChangeHandler watcher_; // guarded by watcherMutex_
};

} // namespace orbo::sim
