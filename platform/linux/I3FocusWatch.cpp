#include "platform/linux/I3FocusWatch.h"

#include "platform/linux/FileDescriptor.h"
#include "platform/linux/FocusText.h"
#include "platform/linux/I3Ipc.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace orbo::linux_os {

namespace {

constexpr int kAnswerTimeoutMs = 2000;

// A connected socket; -1 with why set.
int connectTo(const std::string& path, std::string& why) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        why = "the compositor's IPC socket path is unusable: " + path;
        return -1;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        why = "the compositor's IPC socket " + path + " cannot be reached: " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

enum class Drained { Open, Closed, Failed };

// Reads what is there without blocking into the reader.
Drained drain(int fd, I3IpcReader& reader, const std::function<void()>& each) {
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK ? Drained::Open : Drained::Failed;
        if (n == 0)
            return Drained::Closed;
        if (!reader.append({chunk, static_cast<std::size_t>(n)}))
            return Drained::Failed;
        each();
    }
}

class I3FocusWatch : public FocusWatch {
public:
    I3FocusWatch(int fd, std::string socketPath) : fd_(fd), socketPath_(std::move(socketPath)) {}

    std::string name() const override { return "Sway/i3 IPC socket"; }
    int descriptor() const override { return fd_.get(); }

    bool readChanges(const std::function<void(const FocusedWindow&)>& changed) override {
        if (!why_.empty())
            return false;
        std::optional<FocusedWindow> latest;
        const Drained state = drain(fd_.get(), reader_, [&] {
            while (auto message = reader_.next()) {
                if (message->type == kI3Subscribe) {
                    const auto answer = parseJson(message->payload);
                    const JsonValue* success = answer ? answer->member("success") : nullptr;
                    if (success == nullptr || !success->boolean)
                        why_ = "the compositor refused to send window events";
                    continue;
                }
                const auto payload = parseJson(message->payload);
                if (!payload)
                    continue;
                if (auto window = focusChangeOf(*message, *payload))
                    latest = std::move(window);
            }
        });
        if (latest && !(current_ && sameWindow(*current_, *latest))) {
            current_ = latest;
            changed(*current_);
        }
        if (!why_.empty())
            return false;
        if (!reader_.why().empty())
            why_ = reader_.why();
        else if (state == Drained::Closed)
            why_ = "the compositor closed its IPC socket";
        else if (state == Drained::Failed)
            why_ = std::string("the compositor's IPC socket failed: ") + std::strerror(errno);
        return why_.empty();
    }

    // Asks for the tree on a connection of its own, so that events keep their order.
    std::vector<FocusedWindow> openWindows() override {
        std::string ignored;
        FileDescriptor fd(connectTo(socketPath_, ignored));
        if (fd.get() < 0 || !sendAll(fd.get(), i3IpcFrame(kI3GetTree, "")))
            return {};
        I3IpcReader reader;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
        std::optional<I3IpcMessage> answer;
        while (!answer) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{fd.get(), POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return {};
            if (drain(fd.get(), reader,
                      [&] {
                          if (!answer)
                              answer = reader.next();
                      }) != Drained::Open &&
                !answer)
                return {};
        }
        const auto tree = parseJson(answer->payload);
        return tree && answer->type == kI3GetTree ? windowsOfTree(*tree)
                                                  : std::vector<FocusedWindow>{};
    }

    const std::string& why() const override { return why_; }

private:
    FileDescriptor fd_;
    std::string socketPath_;
    I3IpcReader reader_;
    std::optional<FocusedWindow> current_;
    std::string why_;
};

} // namespace

std::unique_ptr<FocusWatch> openI3FocusWatch(const std::string& socketPath, std::string& why) {
    const int fd = connectTo(socketPath, why);
    if (fd < 0)
        return nullptr;
    auto watch = std::make_unique<I3FocusWatch>(fd, socketPath);
    // The tree's answer, after the subscription's, tells the window in front at the start.
    if (!sendAll(fd, i3IpcFrame(kI3Subscribe, R"(["window","workspace"])")) ||
        !sendAll(fd, i3IpcFrame(kI3GetTree, ""))) {
        why = "the compositor's IPC socket " + socketPath + " took no request";
        return nullptr;
    }
    return watch;
}

} // namespace orbo::linux_os
