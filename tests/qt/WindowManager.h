#pragma once
// A window manager on the test's display: Openbox as it ships, except that Alt+Space is left to
// the applications.

#include "RunTree.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace orbo::test {

// Starts it into `windowManager`, its configuration written into `dir`, and waits up to
// `milliseconds` for it to manage the display. Skips the test without openbox and fails it when
// the window manager never comes up; the caller looks at IsSkipped() and HasFatalFailure().
inline void startOpenbox(const std::filesystem::path& dir, int milliseconds,
                         std::unique_ptr<QProcess>& windowManager) {
    QFile shipped("/etc/xdg/openbox/rc.xml");
    QString config = shipped.open(QIODevice::ReadOnly)
                         ? QString::fromUtf8(shipped.readAll())
                         : "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"/>";
    config.remove(QRegularExpression("<keybind key=\"A-space\">.*?</keybind>",
                                     QRegularExpression::DotMatchesEverythingOption));
    const QString path = QString::fromStdString((dir / "openbox-rc.xml").string());
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(config.toUtf8());
    out.close();
    // A window manager that could not reach the fresh display ends at once; like the program's
    // own start, that start is tried again.
    const auto managing = [] {
        return QString::fromUtf8(runTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}))
            .contains("window id");
    };
    for (int attempt = 1; attempt <= 3; ++attempt) {
        windowManager = std::make_unique<QProcess>();
        windowManager->start("openbox", {"--config-file", path});
        if (!windowManager->waitForStarted(10000))
            GTEST_SKIP() << "no openbox to manage the windows";
        waitUntil([&] { return managing() || windowManager->state() == QProcess::NotRunning; },
                  milliseconds);
        if (managing() || windowManager->state() != QProcess::NotRunning)
            break;
    }
    if (managing())
        return;
    FAIL() << "the window manager never came up: "
           << windowManager->readAllStandardError().toStdString();
}

} // namespace orbo::test
