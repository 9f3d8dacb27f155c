/*
 * Stands in for the HID system: nodes are listed and opened, feature reports sent through a handle
 * are logged and decoded into firmware_, and input reports flow back through one queue per node
 * path. Device state sits behind mutex_, and changed_ wakes blocked readers, feeds and waiters for
 * reports. The observer and the watcher run under their own mutexes with mutex_ released, so it is
 * free for the calls they make. Where two locks are held, observerMutex_ or watcherMutex_ comes
 * before mutex_.
 */
#include "platform/sim/SimulatedMouse.h"

#include "config/Profile.h"
#include "device/DeviceLink.h"
#include "device/FeatureReport.h"
#include "device/InputEvent.h"
#include "device/ReportDescriptor.h"
#include "platform/sim/Descriptors.h"

#include <algorithm>
#include <utility>

namespace orbo::sim {

namespace {

constexpr std::uint16_t otherVendorId = 0x1D6B;
constexpr std::uint16_t keyboardProductId = 0x0104;

// A descriptor that fails to parse counts as one without collections: its node adds no interface
// to a walk, though listNodes still lists it.
std::vector<HidCaps> collectionsOf(const SimNode& node) {
    return parseReportDescriptor(node.descriptor).value_or(std::vector<HidCaps>{});
}

} // namespace

// The interfaces present when the walk began, one per top-level collection of every node.
class SimulatedMouse::InterfaceSet : public HidInterfaceSet {
public:
    InterfaceSet(SimulatedMouse& mouse, std::vector<HidInterface> interfaces)
        : mouse_(mouse), interfaces_(std::move(interfaces)) {}

    // An index past the end is recorded too: a walk over three interfaces that stops at the first
    // nullopt leaves 0, 1, 2, 3 in examinedIndexes.
    std::optional<HidInterface> interfaceAt(std::size_t index) override {
        mouse_.recordExamined(index);
        if (index >= interfaces_.size())
            return std::nullopt;
        return interfaces_[index];
    }

private:
    // Each lookup writes to the mouse, so it must outlive the set.
    SimulatedMouse& mouse_;
    std::vector<HidInterface> interfaces_;
};

SimulatedMouse::SimulatedMouse(std::uint16_t productId)
    : SimulatedMouse(standardNodes(productId)) {}

SimulatedMouse::SimulatedMouse(std::vector<SimNode> nodes) : nodes_(std::move(nodes)) {}

SimulatedMouse::~SimulatedMouse() = default;

std::vector<SimNode> SimulatedMouse::standardNodes(std::uint16_t productId) {
    return {
        {keyboardPath, otherVendorId, keyboardProductId, keyboardDescriptor()},
        {pointerPath, mouseVendorId, productId, plainMouseDescriptor()},
        {vendorPath, mouseVendorId, productId, gamingMouseVendorDescriptor()},
    };
}

// Fixes the indexes for the walk: a later unplug does not shift them. Unplugged and denied nodes
// take no index.
std::unique_ptr<HidInterfaceSet> SimulatedMouse::presentInterfaces() {
    std::vector<HidInterface> interfaces;
    bool unplugNow = false;
    {
        std::lock_guard lock(mutex_);
        for (const auto& node : nodes_) {
            if (unplugged_.contains(node.path) || denied_.contains(node.path))
                continue;
            for (const auto& caps : collectionsOf(node))
                interfaces.push_back({node.path, node.vendorId, node.productId, caps});
        }
        unplugNow = std::exchange(unplugWhenListed_, false);
    }
    // unplug locks mutex_ itself, so it runs after the block above has released it.
    if (unplugNow)
        unplug();
    return std::make_unique<InterfaceSet>(*this, std::move(interfaces));
}

std::vector<HidNode> SimulatedMouse::listNodes() {
    std::lock_guard lock(mutex_);
    std::vector<HidNode> listed;
    for (const auto& node : nodes_) {
        if (unplugged_.contains(node.path))
            continue;
        const bool denied = denied_.contains(node.path);
        listed.push_back({node.path, node.vendorId, node.productId,
                          !denied && !readFailures_.contains(node.path),
                          !denied && !writeFailures_.contains(node.path),
                          denied ? std::vector<HidCaps>{} : collectionsOf(node)});
    }
    return listed;
}

void SimulatedMouse::recordExamined(std::size_t index) {
    std::lock_guard lock(mutex_);
    examined_.push_back(index);
}

HidHandle SimulatedMouse::openForReading(const std::string& path) {
    return open(path, false);
}

HidHandle SimulatedMouse::openForWriting(const std::string& path) {
    return open(path, true);
}

HidHandle SimulatedMouse::open(const std::string& path, bool forWriting) {
    std::lock_guard lock(mutex_);
    // The attempt is recorded before any check, so opens() shows failed ones as well.
    opens_.push_back({path, forWriting});
    const bool exists = std::any_of(nodes_.begin(), nodes_.end(),
                                    [&](const SimNode& node) { return node.path == path; });
    const auto& failures = forWriting ? writeFailures_ : readFailures_;
    if (!exists || unplugged_.contains(path) || failures.contains(path) || denied_.contains(path))
        return noHidHandle;
    // The handle is the entry's index. Entries are never erased, so the number of a closed handle
    // is not given out again.
    handles_.push_back({path, forWriting});
    return static_cast<HidHandle>(handles_.size() - 1);
}

// Blocks until the path has a report, the handle is closed or the node is unplugged. The last two
// win: -1 comes back even if reports are still queued.
int SimulatedMouse::readInputReport(HidHandle handle, std::span<std::uint8_t> buffer) {
    std::unique_lock lock(mutex_);
    if (handle < 0 || static_cast<std::size_t>(handle) >= handles_.size())
        return -1;
    // The wait releases mutex_, and an open meanwhile may reallocate handles_, so the path is
    // copied and the entry looked up again by index. The queue reference stays good because map
    // insertions move no elements.
    const std::string path = handles_[handle].path;
    auto& queue = inputQueues_[path];
    changed_.wait(lock, [&] {
        return !queue.empty() || !handles_[handle].open || unplugged_.contains(path);
    });
    if (!handles_[handle].open || unplugged_.contains(path))
        return -1;
    const auto report = std::move(queue.front());
    queue.pop_front();
    changed_.notify_all(); // room for a waiting feed
    const std::size_t length = std::min(report.size(), buffer.size());
    std::copy_n(report.begin(), length, buffer.begin());
    return static_cast<int>(length);
}

bool SimulatedMouse::sendFeatureReport(HidHandle handle, std::span<const std::uint8_t> report) {
    // The observer runs outside the mouse's lock, so that it may read the mouse; holding its own
    // lock from before the report is logged keeps it seeing reports in the order of the log.
    std::lock_guard observing(observerMutex_);
    LoggedReport accepted;
    {
        std::lock_guard lock(mutex_);
        if (handle < 0 || static_cast<std::size_t>(handle) >= handles_.size())
            return false;
        const Handle& target = handles_[handle];
        if (!target.open || !target.forWriting || unplugged_.contains(target.path) || sendsFail_ ||
            report.empty())
            return false;
        // Logged even when decode ignores the report; a refused report is neither logged nor shown
        // to the observer.
        log_.push_back({std::chrono::steady_clock::now(), {report.begin(), report.end()}});
        decode(report);
        if (observer_)
            accepted = log_.back();
    }
    if (observer_)
        observer_(accepted);
    changed_.notify_all();
    return true;
}

void SimulatedMouse::close(HidHandle handle) {
    std::lock_guard lock(mutex_);
    if (handle < 0 || static_cast<std::size_t>(handle) >= handles_.size())
        return;
    // Marking the entry instead of erasing it keeps the other indexes valid, and a read blocked on
    // this handle wakes and returns -1.
    handles_[handle].open = false;
    changed_.notify_all();
}

void SimulatedMouse::watchDeviceChanges(DeviceChangeHandler handler) {
    std::lock_guard lock(watcherMutex_);
    watcher_ = std::move(handler);
}

// The firmware reads the bytes each command defines and keeps the rest of its state.
void SimulatedMouse::decode(std::span<const std::uint8_t> report) {
    // The caller holds mutex_ and has turned away empty reports, so report[0] exists.
    if (report[0] != FEATURE_REPORT_ID || report.size() < 4)
        return;
    // Bytes past the end read as 0, so a four-byte CMD_KEYBOARD report sets the first two held
    // keys and clears the other four.
    const auto at = [&](std::size_t i) -> std::uint8_t {
        return i < report.size() ? report[i] : 0;
    };
    auto& fw = firmware_;
    switch (report[1]) {
    case CMD_BUTTON_MAP:
        if (at(2) < fw.buttonFunctions.size())
            fw.buttonFunctions[at(2)] = at(3);
        break;
    case CMD_WHEEL:
        fw.wheelStatus = at(2);
        break;
    case CMD_LED_MODE:
        fw.ledColourMask = at(2);
        fw.ledModeByte = at(3);
        break;
    case CMD_DPI_STEP: {
        // The low nibble is the level plus 8, the high nibble its step code: 0x3A gives level 2
        // and step code 3. Outside 8 to 13 no step is stored, but the active level and the enable
        // mask are still taken.
        const int level = (at(3) & 0x0F) - 8;
        if (level >= 0 && level < 6)
            fw.dpiLevels[level].stepCode = static_cast<std::uint8_t>(at(3) >> 4);
        // Sent as 0x40 plus the level: 0x42 is level 2.
        fw.activeDpiLevel = static_cast<std::uint8_t>(at(2) - 0x40);
        fw.dpiEnableMask = at(4);
        break;
    }
    case CMD_DPI_COLOR: {
        // Byte 2 packs level * 32 + green, byte 3 holds red and blue as nibbles: 0x45, 0xA3 is
        // level 2 with green 5, red 10 and blue 3.
        const std::size_t level = at(2) / 32;
        if (level < 6) {
            fw.dpiLevels[level].green = at(2) % 32;
            fw.dpiLevels[level].red = at(3) >> 4;
            fw.dpiLevels[level].blue = at(3) & 0x0F;
        }
        break;
    }
    case CMD_FIRE_TIME:
        fw.fireUnits = static_cast<std::uint16_t>(at(2) << 8 | at(3));
        break;
    case CMD_KEYBOARD:
        for (std::size_t i = 0; i < fw.heldKeys.size(); ++i)
            fw.heldKeys[i] = at(2 + i);
        break;
    case CMD_MOUSE_BUTTONS:
        fw.mouseButtonMask = at(3);
        break;
    case CMD_CONSUMER:
        fw.lastConsumerUsage = static_cast<std::uint16_t>(at(2) << 8 | at(3));
        break;
    case CMD_DRIVER_EXIT:
        fw.driverExited = true;
        break;
    default:
        break;
    }
}

bool SimulatedMouse::isMouseNode(const SimNode& node) const {
    return isMouseIdentity(node.vendorId, node.productId);
}

// Does not look at unplugged_, so callers check that themselves. The pointer stays valid because
// nodes_ does not change after construction.
const SimNode* SimulatedMouse::readNode() const {
    for (const auto& node : nodes_) {
        if (!isMouseNode(node))
            continue;
        for (const auto& caps : collectionsOf(node))
            if (caps.usagePage == readUsagePage && caps.usage == vendorCollectionUsage)
                return &node;
    }
    return nullptr;
}

// Drops the report silently when there is no read collection or its node is unplugged. The queue
// bound is not applied here; a feed calls waitForInputRoom first.
void SimulatedMouse::injectInput(std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    const SimNode* node = readNode();
    if (node == nullptr || unplugged_.contains(node->path))
        return;
    std::uint16_t length = 0;
    for (const auto& caps : collectionsOf(*node))
        if (caps.usagePage == readUsagePage && caps.usage == vendorCollectionUsage)
            length = caps.inputReportLength;
    bytes.resize(length);
    inputQueues_[node->path].push_back(std::move(bytes));
    changed_.notify_all();
}

void SimulatedMouse::waitForInputRoom() {
    std::unique_lock lock(mutex_);
    const auto room = [&] {
        const SimNode* node = readNode();
        return inputWaitsEnded_ || node == nullptr || unplugged_.contains(node->path) ||
               inputQueues_[node->path].size() < inputQueueBound;
    };
    // A feed that finds room at once is not counted, so feedWaiting reports only those that had to
    // block.
    if (room())
        return;
    ++feedsWaiting_;
    changed_.notify_all();
    changed_.wait(lock, room);
    --feedsWaiting_;
}

bool SimulatedMouse::feedWaiting() const {
    std::lock_guard lock(mutex_);
    return feedsWaiting_ > 0;
}

void SimulatedMouse::endInputWaits() {
    std::lock_guard lock(mutex_);
    inputWaitsEnded_ = true;
    changed_.notify_all();
}

// The code byte is the base plus the id: with a base of 0xF0, button 4 sends 0xF4. The third byte,
// 1, marks the press.
void SimulatedMouse::pressButton(int hwButtonId) {
    injectInput(
        {INPUT_REPORT_ID, static_cast<std::uint8_t>(INPUT_BUTTON_CODE_BASE + hwButtonId), 1});
}

void SimulatedMouse::releaseButton(int hwButtonId) {
    injectInput({INPUT_REPORT_ID, static_cast<std::uint8_t>(INPUT_BUTTON_CODE_BASE + hwButtonId),
                 INPUT_STATE_RELEASED});
}

void SimulatedMouse::changeDpi(int hwButtonId, int newLevel) {
    injectInput({INPUT_REPORT_ID, static_cast<std::uint8_t>(INPUT_BUTTON_CODE_BASE + hwButtonId),
                 static_cast<std::uint8_t>(newLevel)});
}

// Takes the lowest id, from 1 up, whose stored function matches a DPI-following entry of the
// function table. True means such a button was found; after an unplug injectInput still drops the
// report.
bool SimulatedMouse::changeDpiLevel(int newLevel) {
    std::optional<int> button;
    {
        std::lock_guard lock(mutex_);
        for (int id = 1; id < static_cast<int>(firmware_.buttonFunctions.size()) && !button; ++id)
            for (std::int32_t code = 0; code < kButtonFunctionCount; ++code) {
                const ButtonFunctionInfo info = buttonFunctionInfo(code);
                if (info.dpiFollowing && info.deviceFunction == firmware_.buttonFunctions[id]) {
                    button = id;
                    break;
                }
            }
    }
    if (!button)
        return false;
    changeDpi(*button, newLevel);
    return true;
}

void SimulatedMouse::setReportObserver(std::function<void(const LoggedReport&)> observer) {
    std::lock_guard lock(observerMutex_);
    observer_ = std::move(observer);
}

void SimulatedMouse::failOpenForReading(const std::string& path) {
    std::lock_guard lock(mutex_);
    readFailures_.insert(path);
}

void SimulatedMouse::failOpenForWriting(const std::string& path) {
    std::lock_guard lock(mutex_);
    writeFailures_.insert(path);
}

void SimulatedMouse::setSendsFail(bool fail) {
    std::lock_guard lock(mutex_);
    sendsFail_ = fail;
}

void SimulatedMouse::denyAccess(const std::string& path) {
    std::lock_guard lock(mutex_);
    denied_.insert(path);
}

void SimulatedMouse::unplug() {
    std::vector<std::string> removed;
    {
        std::lock_guard lock(mutex_);
        for (const auto& node : nodes_) {
            // insert tells whether the path is new, so each removal is announced once even if
            // unplug is called again.
            if (isMouseNode(node) && unplugged_.insert(node.path).second)
                removed.push_back(node.path);
        }
        changed_.notify_all();
    }
    for (const auto& path : removed)
        announce({DeviceChangeKind::Removal, path});
}

void SimulatedMouse::unplugWhenListed() {
    std::lock_guard lock(mutex_);
    unplugWhenListed_ = true;
}

// The change is dropped when no watcher is set. The caller must not hold mutex_, and the watcher
// must not call watching or watchDeviceChanges, which lock watcherMutex_ again.
void SimulatedMouse::announce(const DeviceChange& change) {
    std::lock_guard lock(watcherMutex_);
    if (watcher_)
        watcher_(change);
}

std::vector<LoggedReport> SimulatedMouse::reports() const {
    std::lock_guard lock(mutex_);
    return log_;
}

// n counts from construction, as the log is never cleared: after two reports, waiting for one more
// takes n = 3. A count already reached returns true even past the deadline.
bool SimulatedMouse::waitForReports(std::size_t n,
                                    std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return log_.size() >= n; });
}

FirmwareState SimulatedMouse::firmware() const {
    std::lock_guard lock(mutex_);
    return firmware_;
}

std::vector<std::size_t> SimulatedMouse::examinedIndexes() const {
    std::lock_guard lock(mutex_);
    return examined_;
}

std::vector<OpenRecord> SimulatedMouse::opens() const {
    std::lock_guard lock(mutex_);
    return opens_;
}

bool SimulatedMouse::watching() const {
    std::lock_guard lock(watcherMutex_);
    return static_cast<bool>(watcher_);
}

} // namespace orbo::sim
