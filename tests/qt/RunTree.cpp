/*
 * Polling, tool runs with a time limit, and pointer moves built on those tool runs.
 */
#include "RunTree.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

namespace orbo::test {

bool waitUntil(const std::function<bool()>& done, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    // The condition is tested before the deadline, so it is checked at least once and success
    // during the last 50 ms wait still counts.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

QByteArray runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // False on a failed start as well as after ten seconds; a non-zero exit code still yields the
    // output.
    if (!process.waitForFinished(10000))
        return {};
    return process.readAllStandardOutput();
}

void movePointer(QPoint to) {
    // xdotool's --sync waits for the pointer to move: for ever when it is there already.
    const QByteArray at = runTool("xdotool", {"getmouselocation", "--shell"});
    // The closing newline keeps a target y of 5 from matching a pointer at Y=57.
    if (at.startsWith("X=" + QByteArray::number(to.x()) + "\nY=" + QByteArray::number(to.y()) +
                      "\n"))
        return;
    runTool("xdotool", {"mousemove", "--sync", QString::number(to.x()), QString::number(to.y())});
}

std::filesystem::path artifactDir() {
    auto dir = std::filesystem::path(ORBO_RUN_DIR).parent_path() / "artifacts";
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace orbo::test
