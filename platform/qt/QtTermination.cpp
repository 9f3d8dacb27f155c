/*
 * Turns SIGTERM, SIGINT and SIGHUP into a callback on Qt's event loop. The signals must be blocked
 * first, so that they stay pending; a signalfd then becomes readable, and its notifier drains it,
 * rejects visible dialogs and runs the callback. One list feeds the mask, the pending test and the
 * descriptor, so they agree.
 */
#include "platform/qt/QtTermination.h"

#include <QApplication>
#include <QDialog>
#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace orbo::qt {
namespace {

constexpr int TERMINATION_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t terminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : TERMINATION_SIGNALS)
        sigaddset(&set, signal);
    return set;
}

} // namespace

void blockTerminationSignals() {
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void unblockTerminationSignals() {
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

bool terminationPending() {
    // Looking does not consume the signal: it stays pending until the notifier's read takes it.
    sigset_t pending;
    if (sigpending(&pending) != 0)
        return false;
    for (const int signal : TERMINATION_SIGNALS)
        if (sigismember(&pending, signal))
            return true;
    return false;
}

QtTermination::QtTermination(std::function<void()> onTerminate)
    : onTerminate_(std::move(onTerminate)) {
    const sigset_t set = terminationSignals();
    fd_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd_ < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        // SIGTERM and SIGINT pending together give two records but one callback; a record left
        // unread would fire the notifier again.
        signalfd_siginfo info;
        while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        // A modal box open at the signal (a start-up message, a failed save) would hold the
        // program until someone answers it: the signal answers it.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
        if (onTerminate_)
            onTerminate_();
    });
}

QtTermination::~QtTermination() {
    // The notifier goes first, so that it never watches a closed descriptor.
    notifier_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace orbo::qt
