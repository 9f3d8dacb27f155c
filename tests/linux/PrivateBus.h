#pragma once
// A D-Bus daemon of a test's own, and the programs a test starts on it. Each process is ended
// (SIGTERM, then reaped) when its object goes.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orbo::linux_os {

using TestClock = std::chrono::steady_clock;

class ChildProcess {
public:
    // Starts the program with the extra environment entries ("NAME=value"). With readOutput its
    // standard output comes to readLine and writeLine goes to its standard input; otherwise they
    // and standard error are /dev/null, which suits a daemon that forbids itself to write files.
    ChildProcess(std::vector<std::string> command, std::vector<std::string> environment = {},
                 bool readOutput = true) {
        std::vector<char*> argv;
        for (auto& word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> entries = environment;
        for (char** entry = environ; *entry != nullptr; ++entry)
            entries.emplace_back(*entry);
        std::vector<char*> envp;
        for (auto& entry : entries)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        int out[2] = {-1, -1};
        int in[2] = {-1, -1};
        if (readOutput && (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0))
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(readOutput ? out[1] : null, STDOUT_FILENO);
            ::dup2(readOutput ? in[0] : null, STDIN_FILENO);
            if (!readOutput)
                ::dup2(null, STDERR_FILENO);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        if (readOutput) {
            ::close(out[1]);
            output_ = out[0];
            ::close(in[0]);
            input_ = in[1];
        }
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0)
            ::close(output_);
        if (input_ >= 0)
            ::close(input_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // The next line of its output; empty when none came by the deadline or the output ended.
    std::string readLine(TestClock::time_point deadline) {
        std::string line;
        while (output_ >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - TestClock::now());
            pollfd ready{output_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return {};
            char c = 0;
            if (::read(output_, &c, 1) != 1)
                return {};
            if (c == '\n')
                return line;
            line += c;
        }
        return {};
    }

    // False when the program no longer reads.
    bool writeLine(const std::string& line) {
        const std::string text = line + "\n";
        for (std::size_t sent = 0; input_ >= 0 && sent < text.size();) {
            const ssize_t n = ::write(input_, text.data() + sent, text.size() - sent);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return input_ >= 0;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int input_ = -1;
};

// A bus that lets everyone own and call anything, listening in a fresh socket under /tmp.
class PrivateBus {
public:
    PrivateBus() {
        char dir[] = "/tmp/orbo-bus-XXXXXX";
        if (::mkdtemp(dir) == nullptr)
            return;
        dir_ = dir;
        ::chmod(dir, 0755); // others, such as a service that drops its privileges, may connect
        config_ = dir_ + "/bus.conf";
        FILE* file = std::fopen(config_.c_str(), "w");
        std::fprintf(file,
                     "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration "
                     "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>system</type><listen>unix:path=%s/socket</listen>"
                     "<auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
                     "<allow own=\"*\"/><allow send_destination=\"*\"/>"
                     "<allow receive_sender=\"*\"/></policy></busconfig>\n",
                     dir_.c_str());
        std::fclose(file);
        daemon_ = std::make_unique<ChildProcess>(std::vector<std::string>{
            "/usr/bin/dbus-daemon", "--config-file=" + config_, "--nofork", "--print-address"});
        address_ = daemon_->readLine(TestClock::now() + std::chrono::seconds(10));
    }
    ~PrivateBus() {
        daemon_.reset();
        if (!dir_.empty()) {
            ::unlink((dir_ + "/socket").c_str());
            ::unlink(config_.c_str());
            ::rmdir(dir_.c_str());
        }
    }

    // Empty when the daemon did not start.
    const std::string& address() const { return address_; }

    // Whether someone owns the name by the deadline.
    bool waitForOwner(const char* name, TestClock::time_point deadline) const {
        DBusError error;
        dbus_error_init(&error);
        DBusConnection* connection = dbus_connection_open_private(address_.c_str(), &error);
        bool owned = false;
        if (connection != nullptr && dbus_bus_register(connection, &error)) {
            while (!(owned = dbus_bus_name_has_owner(connection, name, nullptr)) &&
                   TestClock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (connection != nullptr) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
        }
        dbus_error_free(&error);
        return owned;
    }

private:
    std::string dir_;
    std::string config_;
    std::string address_;
    std::unique_ptr<ChildProcess> daemon_;
};

} // namespace orbo::linux_os
