#include "main/HidBackend.h"

#include "platform/linux/FileDescriptor.h"
#include "platform/linux/HidrawAccess.h"
#include "platform/linux/LineFeed.h"
#include "platform/linux/PipeWrite.h"
#include "platform/sim/SimulatedMouse.h"
#include "platform/sim/SimulationInput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace orbo::qt {
namespace {

class RealMouse : public MouseBackend {
public:
    HidAccess& hid() override { return hidraw_; }

private:
    linux_os::HidrawAccess hidraw_;
};

// Appends to `path`. A named pipe nobody reads would hold the open until a reader comes, so the
// open does not wait and that case is refused; writes then wait for the reader as before.
std::unique_ptr<linux_os::FileDescriptor> openReportLog(const std::string& path,
                                                        std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot open the report log " + path + ": " +
                (errno == ENXIO ? std::string("it is a named pipe that nobody reads")
                                : std::string(std::strerror(errno)));
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<linux_os::FileDescriptor>(fd);
}

class SimulatedMouseBackend : public MouseBackend {
public:
    ~SimulatedMouseBackend() override {
        // The feed plays commands on the mouse, so it stops first (released from a wait for a
        // reader that is gone); the log goes last.
        mouse_.endInputWaits();
        feed_.reset();
        mouse_.setReportObserver(nullptr);
    }

    HidAccess& hid() override { return mouse_; }

    // Whoever watches the log sees each report as it arrives. A log that can no longer be
    // written (its pipe's reader went, the disk is full) is said once and given up; the mouse
    // goes on.
    bool openLog(const std::string& path, std::string& error) {
        log_ = openReportLog(path, error);
        if (log_ == nullptr)
            return false;
        const auto start = std::chrono::steady_clock::now();
        mouse_.setReportObserver([this, start, path](const sim::LoggedReport& report) {
            if (log_ == nullptr)
                return;
            const auto since =
                std::chrono::duration_cast<std::chrono::milliseconds>(report.time - start);
            const std::string line = sim::reportLogLine(since, report.bytes) + "\n";
            if (const int failure = linux_os::writeWithoutPipeSignal(log_->get(), line)) {
                std::fprintf(stderr, "ORBO_GMouse: the report log %s can no longer be written "
                                     "(%s); reports are no longer logged\n",
                             path.c_str(),
                             failure == EPIPE ? "its reader went away" : std::strerror(failure));
                log_.reset();
            }
        });
        return true;
    }

    bool openInput(const std::string& path, std::string& error) {
        std::string why;
        feed_ = linux_os::LineFeed::open(
            path, [this](const std::string& line) { play(line); }, why);
        if (feed_ == nullptr)
            error = "cannot read mouse input from " + path + ": " + why;
        return feed_ != nullptr;
    }

private:
    void play(const std::string& line) {
        const sim::ParsedSimInput parsed = sim::parseSimInputLine(line);
        std::string error = parsed.error;
        if (parsed.command && sim::playSimInput(mouse_, *parsed.command, error))
            return;
        if (!error.empty())
            std::fprintf(stderr, "simulated mouse input \"%s\" skipped: %s\n", line.c_str(),
                         error.c_str());
    }

    sim::SimulatedMouse mouse_;
    std::unique_ptr<linux_os::FileDescriptor> log_; // guarded by the mouse's observer lock
    std::unique_ptr<linux_os::LineFeed> feed_;
};

} // namespace

std::unique_ptr<MouseBackend> makeMouseBackend(const MouseOptions& options, std::string& error) {
    if (!options.simulate)
        return std::make_unique<RealMouse>();
    auto simulated = std::make_unique<SimulatedMouseBackend>();
    // The input first: a command line naming an unreadable one must not leave a log behind.
    if (!options.inputPath.empty() && !simulated->openInput(options.inputPath, error))
        return nullptr;
    if (!options.logPath.empty() && !simulated->openLog(options.logPath, error))
        return nullptr;
    return simulated;
}

} // namespace orbo::qt
