#pragma once
// Another X client that holds the keyboard focus and prints the keys it gets: the witness that a
// keyboard grab keeps keys from the rest of the desktop, and gives them back.

#include "RunTree.h"

#include <QProcess>
#include <QString>

namespace orbo::test {

class XevWindow {
public:
    static inline const QString NAME = "orbo-keys";

    // Starts xev and gives its window the focus; false when either step failed.
    bool start() {
        // In the top-right corner, clear of the centred main window.
        process_.start("xev", {"-name", NAME, "-geometry", "200x150+1060+20", "-event", "keyboard",
                               "-event", "focus"});
        return process_.waitForStarted(5'000) &&
               waitUntil([] { return !runTool("xdotool", {"search", "--name", NAME}).isEmpty(); },
                         10'000) &&
               takeFocus();
    }

    bool takeFocus() {
        const QByteArray ids = runTool("xdotool", {"search", "--name", NAME});
        const QString id = QString::fromUtf8(ids).section('\n', 0, 0);
        return !id.isEmpty() && QProcess::execute("xdotool", {"windowfocus", "--sync", id}) == 0;
    }

    int keyPresses() { return static_cast<int>(read().count("KeyPress event")); }
    // Whether xev printed `text`, as it does for the focus changes a grab causes ("NotifyGrab").
    bool saw(const QString& text) { return read().contains(text); }
    const QString& output() const { return output_; }

    ~XevWindow() {
        process_.kill();
        process_.waitForFinished(5'000);
    }

private:
    const QString& read() {
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
        return output_;
    }

    QProcess process_;
    QString output_;
};

} // namespace orbo::test
