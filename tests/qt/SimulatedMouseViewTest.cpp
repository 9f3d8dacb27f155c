// The simulated mouse seen from outside the program: its report log and its input commands.

#include "RealProgram.h"

#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace orbo::test {
namespace {

namespace fs = std::filesystem;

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
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit) << latestErrors().toStdString();
    EXPECT_TRUE(latestErrors().contains("\"wiggle 3\" skipped"));
    EXPECT_EQ(logLines(log).size(), APPLY_REPORTS);
}

// Under Wayland the program asks Qt for X11 for itself only: a calculator it launches (from a
// button of the simulated mouse) gets the session's environment as it was.
TEST_F(RealProgram, LaunchedProgramsGetTheSessionsEnvironment) {
    const fs::path bin = tree.dir() / "bin";
    const fs::path seen = tree.dir() / "calculator-environment";
    fs::create_directory(bin);
    {
        std::ofstream calculator(bin / "gnome-calculator");
        calculator << "#!/bin/sh\nenv > '" << seen.string() << ".part' && mv '" << seen.string()
                   << ".part' '" << seen.string() << "'\n";
    }
    fs::permissions(bin / "gnome-calculator", fs::perms::owner_all);
    // The sixth button of configuration 1 (hardware id 6) starts the calculator.
    const fs::path config = tree.dir() / "skins/config/config.ini";
    std::ifstream in(config);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.replace(text.find("K5=16"), 5, "K5=39");
    std::ofstream(config) << text;

    const QString pipe = QString::fromStdString((tree.dir() / "input").string());
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    adjustEnvironment = [&](QProcessEnvironment& env) {
        env.remove("QT_QPA_PLATFORM");
        env.insert("XDG_SESSION_TYPE", "wayland");
        env.insert("PATH", QString::fromStdString(bin.string()) + ":" + env.value("PATH"));
    };
    auto program = start({"--simulate", "--simulate-input", pipe});
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_TRUE(sendCommands(pipe, "press 6\nrelease 6\n"));
    ASSERT_TRUE(waitUntil([&] { return fs::exists(seen); }, 10000)) << latestErrors().toStdString();
    std::ifstream dump(seen);
    const std::string environment((std::istreambuf_iterator<char>(dump)), {});
    EXPECT_EQ(environment.find("QT_QPA_PLATFORM"), std::string::npos) << environment;
    EXPECT_NE(environment.find("XDG_SESSION_TYPE=wayland"), std::string::npos) << environment;
    stop(*program);
}

// SIGTERM runs the exit sequence, also while the input reader's thread waits on its pipe.
TEST_F(RealProgram, TheExitReportIsLoggedLast) {
    const QString log = QString::fromStdString((tree.dir() / "reports.log").string());
    const QString pipe = QString::fromStdString((tree.dir() / "input").string());
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    for (const QStringList& input : {QStringList{}, QStringList{"--simulate-input", pipe}}) {
        QFile::remove(log);
        auto program = start(QStringList{"--simulate", "--simulate-log", log} + input);
        expectMainWindow();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(waitUntil([&] { return logLines(log).size() >= APPLY_REPORTS; }, 10000));
        program->terminate();
        ASSERT_TRUE(program->waitForFinished(10000));
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit)
            << input.join(' ').toStdString() << "\n" << latestErrors().toStdString();
        const QStringList lines = logLines(log);
        ASSERT_EQ(lines.size(), APPLY_REPORTS + 1) << input.join(' ').toStdString();
        EXPECT_TRUE(lines.last().contains(QRegularExpression("^\\d+ 07 20 00 00")))
            << lines.last().toStdString();
    }
}

// A named pipe as the log whose reader goes away: the program says so once and runs on, and
// its end is still the exit sequence, not the signal a write to a pipe without a reader raises.
TEST_F(RealProgram, AReportLogReaderLeavingEndsTheLogNotTheProgram) {
    const QString fifo = QString::fromStdString((tree.dir() / "reports").string());
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const int reader = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    auto program = start({"--simulate", "--simulate-log", fifo});
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped()) {
        ::close(reader);
        return;
    }
    QByteArray read;
    ASSERT_TRUE(waitUntil(
        [&] {
            char buffer[4096];
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n > 0)
                read.append(buffer, n);
            return read.count('\n') >= APPLY_REPORTS;
        },
        10000));
    ::close(reader);
    program->terminate(); // its exit report goes to the log nobody reads any more
    ASSERT_TRUE(program->waitForFinished(10000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit) << latestErrors().toStdString();
    EXPECT_EQ(program->exitCode(), 0) << latestErrors().toStdString();
    EXPECT_EQ(latestErrors().count("report log"), 1) << latestErrors().toStdString();
}

// A named pipe as the log with nobody reading it would hold the start-up in its open for ever.
TEST_F(RealProgram, RefusesSimulationOptionsItCannotFollow) {
    const QString missing = QString::fromStdString((tree.dir() / "no" / "such").string());
    const QString unread = QString::fromStdString((tree.dir() / "unread").string());
    ASSERT_EQ(::mkfifo(unread.toLocal8Bit().constData(), 0600), 0);
    for (const QStringList& arguments : {
             QStringList{"--simulate", "--simulate-log", unread},
             QStringList{"--simulate", "--simulate-log"},
             QStringList{"--simulate-log", "reports.log"},
             QStringList{"--simulate", "--simulate-log", missing},
             QStringList{"--simulate", "--simulate-input", missing},
         }) {
        auto program = start(arguments);
        ASSERT_TRUE(program->waitForFinished(10000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(program->exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(latestErrors().isEmpty()) << arguments.join(' ').toStdString();
    }
    EXPECT_EQ(mainWindows(), 0);
}

} // namespace
} // namespace orbo::test
