#pragma once
// Helpers of the Qt tests: a private copy of the runnable tree (the program writes its
// configuration beside itself), deadline-based waits, and tools run on the test's X display.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>

namespace orbo::test {

// A copy of the runnable tree in a fresh temporary folder, removed again by the destructor.
class RunTreeCopy {
public:
    RunTreeCopy();
    ~RunTreeCopy();
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path program() const { return dir_ / "ORBO_GMouse"; }
    // A folder only this user may enter, for the single-instance lock and socket.
    std::filesystem::path runtimeDir() const { return dir_ / "runtime"; }

private:
    std::filesystem::path dir_;
};

// Polls `done` while the event loop runs, until it holds or `milliseconds` have passed.
bool waitUntil(const std::function<bool()>& done, int milliseconds);

// The output of a tool, or empty when it could not be run.
QByteArray runTool(const QString& program, const QStringList& arguments);

// Where screenshots and other test artifacts go: build/<flavour>/artifacts.
std::filesystem::path artifactDir();

} // namespace orbo::test
