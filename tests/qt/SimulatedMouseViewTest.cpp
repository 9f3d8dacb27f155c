// The simulated mouse seen from outside the program: its report log and its input commands.

#include "RealProgram.h"

#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbo::test {
namespace {

constexpr int APPLY_REPORTS = 22;

QStringList logLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Writes to the pipe the program reads; the program holds it open, so this never waits.
bool sendCommands(const QString& pipe, const QByteArray& text) {
    const int fd = ::open(pipe.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), text.size()) == text.size();
    ::close(fd);
    return written;
}

TEST_F(RealProgram, LogsEveryReportAndTakesInputFromAPipe) {
    const QString log = QString::fromStdString((tree.dir() / "reports.log").string());
    const QString pipe = QString::fromStdString((tree.dir() / "input").string());
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    auto program = start({"--simulate", "--simulate-log", log, "--simulate-input", pipe});
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;

    ASSERT_TRUE(waitUntil([&] { return logLines(log).size() >= APPLY_REPORTS; }, 10000))
        << logLines(log).join('\n').toStdString();
    const QRegularExpression line("^\\d+( [0-9A-F]{2})+$");
    for (const QString& entry : logLines(log))
        EXPECT_TRUE(line.match(entry).hasMatch()) << entry.toStdString();
    EXPECT_TRUE(logLines(log).first().contains(QRegularExpression("^\\d+ 07 ")));

    // A line it does not understand is said and skipped; an unplug ends the program, which then
    // sends nothing more: no exit report to a mouse that is gone.
    ASSERT_TRUE(sendCommands(pipe, "wiggle 3\nunplug\n"));
    ASSERT_TRUE(program->waitForFinished(10000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(latestErrors().contains("\"wiggle 3\" skipped"));
    EXPECT_EQ(logLines(log).size(), APPLY_REPORTS);
}

TEST_F(RealProgram, TheExitReportIsLoggedLast) {
    const QString log = QString::fromStdString((tree.dir() / "reports.log").string());
    auto program = start({"--simulate", "--simulate-log", log});
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_TRUE(waitUntil([&] { return logLines(log).size() >= APPLY_REPORTS; }, 10000));
    stop(*program);
    const QStringList lines = logLines(log);
    ASSERT_EQ(lines.size(), APPLY_REPORTS + 1);
    EXPECT_TRUE(lines.last().contains(QRegularExpression("^\\d+ 07 20 00 00"))) << lines.last().toStdString();
}

TEST_F(RealProgram, RefusesSimulationOptionsItCannotFollow) {
    const QString missing = QString::fromStdString((tree.dir() / "no" / "such").string());
    for (const QStringList& arguments : {
             QStringList{"--simulate", "--simulate-log"},
             QStringList{"--simulate-log", "reports.log"},
             QStringList{"--simulate", "--simulate-log", missing},
             QStringList{"--simulate", "--simulate-input", missing},
         }) {
        auto program = startOnce(arguments);
        ASSERT_TRUE(program->waitForFinished(10000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(program->exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(latestErrors().isEmpty()) << arguments.join(' ').toStdString();
    }
    EXPECT_EQ(mainWindows(), 0);
}

} // namespace
} // namespace orbo::test
