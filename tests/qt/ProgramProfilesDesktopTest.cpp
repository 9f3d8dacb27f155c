// Program profiles on a real X11 desktop: the program under a window manager, two client windows
// of set classes brought to the front in turn, and what the simulated mouse receives.

#include "RealProgram.h"
#include "WindowManager.h"
#include "tests/common/ClassedWindow.h"

#include <QCryptographicHash>
#include <QFile>

namespace orbo::test {
namespace {

// The longer limit covers the window manager's start and the program's first full set of reports,
// the shorter one each later reaction. Both are upper bounds: waitUntil polls a condition, so a
// quick machine does not wait them out.
constexpr int START_MS = 40000;
constexpr int REACT_MS = 15000;

class ProgramProfilesDesktop : public RealProgram {
protected:
    // The program is stopped before the window manager it runs under. Either pointer is still null
    // when a test returned early or was skipped.
    void TearDown() override {
        for (QProcess* p : {program.get(), windowManager.get()})
            if (p != nullptr && p->state() != QProcess::NotRunning)
                stop(*p);
    }

    QString path(const char* name) const {
        return QString::fromStdString((tree.dir() / name).string());
    }

    // The report log's lines, without their time stamps.
    QStringList reports() const {
        QFile log(path("reports.log"));
        QStringList lines;
        if (!log.open(QIODevice::ReadOnly))
            return lines;
        // The file ends with a line break, and skipping empty parts keeps that from counting as
        // one more report. Dropping everything up to the first space turns "12.5 07 01" into "07
        // 01", which can be compared with a dump.
        for (const QString& line : QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts))
            lines << line.section(' ', 1);
        return lines;
    }

    // A command of the program, run beside the window with the same runtime folder.
    QByteArray command(const QStringList& arguments, int* status = nullptr) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(tree.runtimeDir().string()));
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString(tree.program().string()), arguments);
        process.waitForFinished(REACT_MS);
        if (status != nullptr)
            *status = process.exitCode();
        return process.readAllStandardOutput();
    }

    QStringList dumped(int config) {
        return QString::fromUtf8(command({"--dump-reports", QString::number(config)}))
            .split('\n', Qt::SkipEmptyParts);
    }

    // Each file that opens adds 32 bytes, in a fixed order, and one that cannot be opened adds
    // none. A file that appears or vanishes therefore changes the result just as an edited one
    // does.
    QByteArray checksums() const {
        QByteArray sums;
        for (const char* name : {"skins/config/config.ini", "Macro_EN.dat", "Macro_CN.dat"}) {
            QFile file(path(name));
            if (file.open(QIODevice::ReadOnly))
                sums += QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        }
        return sums;
    }

    // Activation is asked for again at every poll, so a request that had no effect is repeated
    // until the window reports itself active.
    bool bringToFront(ClassedWindow& window) {
        return waitUntil(
            [&] {
                window.activate();
                return window.active();
            },
            REACT_MS);
    }

    std::unique_ptr<QProcess> windowManager;
    std::unique_ptr<QProcess> program;
};

TEST_F(ProgramProfilesDesktop, TheGameInFrontRunsItsConfigurationAndAnotherWindowTheAppliedOne) {
    startOpenbox(tree.dir(), START_MS, windowManager);
    // A fatal assertion inside a helper leaves only that helper, so the test has to look for it
    // and return itself.
    if (HasFatalFailure() || IsSkipped())
        return;
    program = start({"--simulate", "--simulate-log", path("reports.log")});
    expectMainWindow();
    if (HasFatalFailure() || IsSkipped())
        return;
    // One applied configuration makes 22 reports, so the waits below are for 22, 44 and 66 lines
    // in all.
    constexpr qsizetype kApply = 22;
    ASSERT_TRUE(waitUntil([&] { return reports().size() >= kApply; }, START_MS));
    // Taken only after the first apply is complete, so files written during the start do not count
    // as changes.
    const QByteArray before = checksums();
    const QStringList third = dumped(3), applied = dumped(6);
    ASSERT_EQ(third.size(), kApply);
    // Were the two dumps equal, the comparisons below could not tell one configuration from the
    // other.
    ASSERT_NE(third, applied) << "configuration 3 must differ from the applied one";

    ClassedWindow game({"game", "Orbo-Game", 0, "", "the game"});
    ClassedWindow other({"other", "Orbo-Other", 0, "", "another program"});
    ASSERT_TRUE(game.connected() && other.connected());
    ASSERT_TRUE(bringToFront(game));
    // The rule comes while the game is in front: the running instance takes it at once.
    int status = -1;
    // The rule is in lower case while the window's class is Orbo-Game, so the switch also shows
    // that case does not matter.
    EXPECT_EQ(command({"--program", "orbo-game=3"}, &status), "orbo-game = configuration 3\n");
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(waitUntil([&] { return reports().size() >= 2 * kApply; }, REACT_MS))
        << "no switch when the game's rule came";
    EXPECT_EQ(reports().mid(kApply, kApply), third);

    ASSERT_TRUE(bringToFront(other));
    ASSERT_TRUE(waitUntil([&] { return reports().size() >= 3 * kApply; }, REACT_MS))
        << "no switch back";
    // Without a length, mid takes everything from report 44 on, so surplus reports logged by then
    // fail the comparison too.
    EXPECT_EQ(reports().mid(2 * kApply), applied);
    const QString status_ = QString::fromUtf8(command({"--simulate", "--status"}));
    EXPECT_TRUE(status_.contains("program seen last: Orbo-Other")) << status_.toStdString();
    EXPECT_TRUE(status_.contains("window in front learnt by: X11")) << status_.toStdString();
    EXPECT_EQ(checksums(), before) << "a switch wrote a file";
}

} // namespace
} // namespace orbo::test
