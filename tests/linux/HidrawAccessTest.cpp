// The hidraw backend against a virtual mouse made through /dev/uhid: discovery, a feature report
// and an input report all go through the kernel's real path.

#include "platform/linux/HidrawAccess.h"
#include "device/DeviceLink.h"
#include "device/ReportTransport.h"
#include "platform/sim/Descriptors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/uhid.h>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orbo {
namespace {

using Clock = std::chrono::steady_clock;

// A uhid device that answers every feature report it is sent and keeps its bytes.
class VirtualMouse {
public:
    // Registers the mouse with the kernel and takes over fd, which the destructor closes. The
    // service thread starts only when the kernel has accepted the whole event, so a refused device
    // leaves no thread to join.
    explicit VirtualMouse(int fd) : fd_(fd) {
        uhid_event create{};
        create.type = UHID_CREATE2;
        std::strcpy(reinterpret_cast<char*>(create.u.create2.name), "virtual gaming mouse");
        const auto descriptor = sim::gamingMouseVendorDescriptor();
        std::copy(descriptor.begin(), descriptor.end(), create.u.create2.rd_data);
        create.u.create2.rd_size = static_cast<std::uint16_t>(descriptor.size());
        create.u.create2.bus = 0x03; // USB
        create.u.create2.vendor = mouseVendorId;
        create.u.create2.product = mouseProductIdFirst;
        // One write carries one whole event, so an error and a short write both count as not
        // created.
        created_ = ::write(fd_, &create, sizeof create) == sizeof create;
        if (created_)
            service_ = std::thread([this] { serve(); });
    }

    // The order matters: the service thread polls, reads and writes fd_, so it has to be gone
    // before the device is destroyed and the descriptor closed. An idle thread notices stop_
    // within one 50 ms poll.
    ~VirtualMouse() {
        stop_ = true;
        if (service_.joinable())
            service_.join();
        uhid_event destroy{};
        destroy.type = UHID_DESTROY;
        [[maybe_unused]] const auto written = ::write(fd_, &destroy, sizeof destroy);
        ::close(fd_);
    }

    bool created() const { return created_; }

    // The bytes must fit the fixed data array of the event, as nothing here checks their number. A
    // failed ASSERT_EQ returns from this method only; the calling test goes on, marked as failed.
    void sendInput(const std::vector<std::uint8_t>& bytes) {
        uhid_event input{};
        input.type = UHID_INPUT2;
        std::copy(bytes.begin(), bytes.end(), input.u.input2.data);
        input.u.input2.size = static_cast<std::uint16_t>(bytes.size());
        ASSERT_EQ(::write(fd_, &input, sizeof input), static_cast<ssize_t>(sizeof input));
    }

    // Gives the oldest report kept without removing it, so a second call returns the same one. The
    // predicate also covers a report that came before the wait began; an empty vector means the
    // deadline passed.
    std::vector<std::uint8_t> waitForFeatureReport(Clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        arrived_.wait_until(lock, deadline, [&] { return !featureReports_.empty(); });
        return featureReports_.empty() ? std::vector<std::uint8_t>{} : featureReports_.front();
    }

private:
    // Runs on service_ until stop_ is set. The poll has a time limit because a blocking read would
    // never look at stop_ when the kernel has nothing to say.
    void serve() {
        while (!stop_) {
            pollfd fd{fd_, POLLIN, 0};
            if (::poll(&fd, 1, 50) <= 0)
                continue;
            uhid_event event{};
            if (::read(fd_, &event, sizeof event) <= 0)
                continue;
            // The kernel also announces events such as start and open here; they need no answer.
            if (event.type != UHID_SET_REPORT)
                continue;
            const auto& request = event.u.set_report;
            {
                // Held for the copy only, so that the woken test does not run into a lock still
                // held during the reply.
                std::lock_guard lock(mutex_);
                featureReports_.emplace_back(request.data, request.data + request.size);
            }
            arrived_.notify_all();
            uhid_event reply{};
            reply.type = UHID_SET_REPORT_REPLY;
            // The kernel keeps the sender of a feature report waiting for a reply that carries the
            // same id. Without it the send would end in a timeout, not in success.
            reply.u.set_report_reply.id = request.id;
            reply.u.set_report_reply.err = 0;
            [[maybe_unused]] const auto written = ::write(fd_, &reply, sizeof reply);
        }
    }

    int fd_;
    bool created_ = false;
    std::atomic<bool> stop_{false};
    // Started in the constructor's body, when the members declared below are already built, and
    // joined in the destructor's body, while they still exist.
    std::thread service_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    // Guarded by mutex_: the service thread appends, the test thread reads.
    std::vector<std::vector<std::uint8_t>> featureReports_;
};

TEST(HidrawAccess, LinksSendsAndReadsThroughTheKernel) {
    const int fd = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (fd < 0)
        GTEST_SKIP() << "/dev/uhid is not available here";
    VirtualMouse mouse(fd);
    ASSERT_TRUE(mouse.created());

    // The hidraw node appears once udev has processed the new device.
    linux_os::HidrawAccess hid;
    DeviceLink link;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // Discovery is tried every 20 ms until it yields a write handle too, since it can succeed
    // before that one is there. The asserts after the loop tell success from a passed deadline.
    while (!(DiscoverDevice(link, hid, {}) && link.writeHandle != noHidHandle) &&
           Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(link.readHandle, noHidHandle);
    ASSERT_NE(link.writeHandle, noHidHandle);
    EXPECT_EQ(link.readCaps.inputReportLength, 8);
    EXPECT_EQ(link.writeCaps.featureReportLength, 8);

    SendConsumer(link, 24);
    const auto report = mouse.waitForFeatureReport(Clock::now() + std::chrono::seconds(5));
    // Guards the begin() + 4 below. Bytes after the fourth are not compared, so padding of the
    // report does not matter.
    ASSERT_GE(report.size(), 4u);
    EXPECT_EQ(std::vector<std::uint8_t>(report.begin(), report.begin() + 4),
              (std::vector<std::uint8_t>{7, CMD_CONSUMER, 0x00, 0xE9}));

    // Sent before the read starts: the kernel queues the report for the node already open, so the
    // read finds it waiting. All eight bytes are counted, and the second and third come back as
    // code and state.
    mouse.sendInput({INPUT_REPORT_ID, 0xF3, 1, 0, 0, 0, 0, 0});
    InputEvent event;
    EXPECT_EQ(ReadInputEvent(link, event), 8);
    EXPECT_EQ(event.code(), 0xF3);
    EXPECT_EQ(event.state(), 1);
}

// Reads block in the kernel; a FIFO stands in for a hidraw node so the wake-up path runs here too.
TEST(HidrawAccess, ABlockedReadReturnsDataOrEndsOnClose) {
    const auto fifo =
        std::filesystem::temp_directory_path() / ("orbo-hidraw-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Held open for reading and writing so that opening the read end does not wait for a writer.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);

    linux_os::HidrawAccess hid;
    const HidHandle handle = hid.openForReading(fifo);
    ASSERT_NE(handle, noHidHandle);
    const std::uint8_t report[] = {INPUT_REPORT_ID, 0xF1, 1};
    // Three bytes are put into the FIFO and the buffer has room for eight; the read must return 3,
    // the length that came, and not wait for more.
    ASSERT_EQ(::write(writer, report, sizeof report), static_cast<ssize_t>(sizeof report));
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(hid.readInputReport(handle, buffer), 3);
    EXPECT_EQ(buffer[1], 0xF1);

    int result = 0;
    // The reader may be blocked already or not yet started when close runs, and -1 is required
    // either way. The writer stays open throughout, so no end of file can end the read in place of
    // close. The plain int result is looked at only after the join.
    std::thread reader([&] { result = hid.readInputReport(handle, buffer); });
    hid.close(handle);
    reader.join();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(hid.readInputReport(handle, buffer), -1); // a closed handle stays closed

    ::close(writer);
    std::filesystem::remove(fifo);
}

} // namespace
} // namespace orbo
