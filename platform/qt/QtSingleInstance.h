#pragma once
// One instance per user and mouse: a lock file and a local socket in a folder only the user can
// enter, named after the mouse the instance drives, so a simulated run and a run on the real mouse
// never hand over to or block each other. The first instance holds the lock and listens; a later
// start finds the lock held, connects and asks the first to show its window. A lock left by a
// crashed process is taken over, and its socket file removed, because the lock's owner no longer
// exists. When the folder's name is taken by someone else, the instance runs from a new private
// folder of its own instead, removed at exit. A later `--apply` is handed over the same way and
// answered with what was applied, so that the window and the mouse never disagree.
//
// A request is one line, a word and what follows it ("show", "apply 2"); its answer is the lines
// written back before the instance hangs up. A client is heard for a few bytes and a short while
// only, and only a few are heard at once, so a flood of connections can neither exhaust the
// process's descriptors nor cost the listening socket; should the socket still go (its file
// removed, an accept failed), the instance listens again.

#include "platform/InstanceRequests.h"
#include "platform/SingleInstance.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orbo::qt {

// The mouse an instance drives; each has its own lock and socket.
enum class InstanceMouse { Real, Simulated };

class QtSingleInstance : public QObject, public SingleInstance {
    Q_OBJECT
public:
    // `folder`: where the lock and the socket live; empty for the default folder. It is made by
    // the claim when missing.
    explicit QtSingleInstance(InstanceMouse mouse = InstanceMouse::Real, QString folder = {});
    ~QtSingleInstance() override;

    bool claim() override;
    void askRunningToShow() override;
    void onShowRequest(std::function<void()> handler) override;
    void onApplyRequest(std::function<std::string(int config)> handler) override;

    // What became of an `--apply` offered to the running instance, for a process that has not
    // claimed: no instance runs (the command is this process's to carry out), the instance
    // applied it (`answer` holds its lines), it waits on a dialog or menu of its own, it runs and
    // did not answer (still starting, or ending), or an instance holds the lock but its socket
    // cannot be reached.
    struct HandOver {
        enum class Outcome { NoInstance, Applied, Busy, NotApplied, Unreachable } outcome;
        std::string answer;
    };
    HandOver handApplyToRunning(int config);

    // `handler` runs on the UI thread when a later start changed the program profiles' rules
    // (`--program`) or asks for `--status`: it reads them again and returns the lines that go
    // back to that start.
    void onProgramsRequest(std::function<std::string()> handler);
    // Tells the running instance; its lines, or none when no instance listens.
    std::optional<std::string> handProgramsToRunning();

    // The default folder: in $XDG_RUNTIME_DIR, one per user; without it, a private folder under
    // the temporary folder, one per user and display.
    static QString defaultFolder();
    // The folder the claim settled on.
    const QString& folder() const { return folder_; }
    // The path of the socket a running instance listens on.
    QString socketPath() const;

private:
    // What a request of one kind does: the answer to write back.
    using RequestHandler = std::function<QByteArray(const InstanceRequest& request)>;

    void onConnection();
    void serve(QLocalSocket* client);
    // Listens again when the socket went while this instance holds the lock.
    void keepListening();
    QString lockPath() const;

    QString name_; // of the lock and the socket, after the mouse
    QString folder_;
    bool fallback_ = false; // folder_ is this instance's own, made because the name was taken
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    std::unique_ptr<QFileSystemWatcher> watcher_; // on the folder, once claimed
    bool relistenQueued_ = false;
    int openClients_ = 0;
    std::map<InstanceRequest::Kind, RequestHandler> requests_;
    std::function<void()> showHandler_;
};

} // namespace orbo::qt
