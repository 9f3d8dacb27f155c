#pragma once
// One instance per user: a lock file and a local socket in a folder only the user can enter. The
// first instance holds the lock and listens; a later start finds the lock held, connects and asks
// the first to show its window. A lock left by a crashed process is taken over, and its socket
// file removed, because the lock's owner no longer exists. When the folder's name is taken by
// someone else, the instance runs from a new private folder of its own instead, removed at exit.
// A client is heard for a few bytes only. A later `--apply` is handed over the same way and
// answered with what was applied, so that the window and the mouse never disagree.

#include "platform/SingleInstance.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace orbo::qt {

class QtSingleInstance : public QObject, public SingleInstance {
    Q_OBJECT
public:
    // `folder`: where the lock and the socket live; empty for the user's runtime folder.
    // It is made by the claim when missing.
    explicit QtSingleInstance(QString folder = {});
    ~QtSingleInstance() override;

    bool claim() override;
    void askRunningToShow() override;
    void onShowRequest(std::function<void()> handler) override;
    void onApplyRequest(std::function<std::string(int config)> handler) override;

    // What became of an `--apply` offered to the running instance, for a process that has not
    // claimed: no instance listens (the command is this process's to carry out), the instance
    // applied it (`answer` holds its lines), it waits on a dialog or menu of its own, or it runs
    // and did not answer (still starting, or ending).
    struct HandOver {
        enum class Outcome { NoInstance, Applied, Busy, NotApplied } outcome;
        std::string answer;
    };
    HandOver handApplyToRunning(int config);

    // `handler` runs on the UI thread when a later start changed the program profiles' rules
    // (`--program`) or asks for `--status`: it reads them again and returns the lines that go
    // back to that start.
    void onProgramsRequest(std::function<std::string()> handler);
    // Tells the running instance; its lines, or none when no instance listens.
    std::optional<std::string> handProgramsToRunning();

    // The per-user folder: $XDG_RUNTIME_DIR, or a private folder under the temporary folder.
    static QString defaultFolder();
    // The folder the claim settled on.
    const QString& folder() const { return folder_; }

private:
    void onConnection();

    QString folder_;
    bool fallback_ = false; // folder_ is this instance's own, made because the name was taken
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    std::function<void()> handler_;
    std::function<std::string(int)> applyHandler_;
    std::function<std::string()> programsHandler_;
};

} // namespace orbo::qt
