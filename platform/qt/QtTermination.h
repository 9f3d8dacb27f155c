#pragma once
// A request to end the program from outside (SIGTERM, SIGINT, SIGHUP at logout) runs the
// program's own exit sequence on the UI thread, so the mouse is told the driver exits. Open modal
// dialogs are dismissed first, so that none keeps the program from ending.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace orbo::qt {

// Before any thread starts, so that every thread inherits the mask and the signals wait for
// QtTermination instead of killing the process. The command users run has blocked them already,
// before the program was loaded; this holds them for a program started without it.
void blockTerminationSignals();
// Lets the signals take their course again; one that came meanwhile takes it now. They were
// blocked for us (by the command, or by blockTerminationSignals), so they are unblocked whatever
// mask the process came with.
void unblockTerminationSignals();
// A termination signal waits, blocked, for QtTermination's turn of the event loop.
bool terminationPending();

class QtTermination : public QObject {
    Q_OBJECT
public:
    explicit QtTermination(std::function<void()> onTerminate);
    ~QtTermination() override;

private:
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onTerminate_;
};

} // namespace orbo::qt
