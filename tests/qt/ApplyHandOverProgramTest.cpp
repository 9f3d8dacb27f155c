// `--apply` while the window runs: the running program carries it out, as its own buttons would,
// or the command says it could not; it never applies behind the window's back.

#include "RealProgram.h"
#include "platform/linux/IniFileStore.h"
#include "platform/qt/QtSingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <filesystem>
#include <fstream>
#include <string>

namespace orbo::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class ApplyHandOver : public RealProgram {
protected:
    std::string configPath() const { return (tree.dir() / "skins/config/config.ini").string(); }
    std::string currentConfig() { return files.readValue(configPath(), "Init", "CurConfig", 5); }
    fs::path log() const { return tree.dir() / "reports.log"; }

    // The simulated window with its report log, once its start-up Apply went out; nothing when
    // the test has failed or is skipped by then.
    std::unique_ptr<QProcess> startWindow() {
        auto window =
            start({"--simulate", "--simulate-log", QString::fromStdString(log().string())});
        expectMainWindow();
        if (HasFatalFailure() || IsSkipped())
            return nullptr;
        if (!waitUntil([&] { return linesOf(log()).size() >= 22; }, 30000)) {
            ADD_FAILURE() << "no start-up Apply";
            return nullptr;
        }
        return window;
    }

    IniFileStore files;
};

TEST_F(ApplyHandOver, TheRunningWindowAppliesTheConfiguration) {
    // Configuration 2's rapid fire (200 ms, 25 units of 8 ms) tells its reports apart.
    ASSERT_TRUE(files.writeValue(configPath(), "Config2", "FIRE_TIME", "200"));
    auto window = startWindow();
    if (window == nullptr)
        return;
    const std::size_t before = linesOf(log()).size();

    auto command = start({"--simulate", "--apply", "2"});
    ASSERT_TRUE(command->waitForFinished(60000));
    EXPECT_EQ(command->exitCode(), 0) << latestErrors().toStdString();
    EXPECT_TRUE(command->readAllStandardOutput().startsWith("configuration 2 applied\n"));
    EXPECT_EQ(window->state(), QProcess::Running);
    EXPECT_EQ(mainWindows(), 1);

    // The window's mouse received configuration 2, so the window holds it now.
    const auto reports = linesOf(log());
    ASSERT_GE(reports.size(), before + 22);
    EXPECT_NE(reports[before + 21].find(" 07 12 00 19 00"), std::string::npos)
        << reports[before + 21];
    EXPECT_EQ(currentConfig(), "2");
    stop(*window);
}

// An instance of the real mouse runs: a simulated window starts beside it, and a simulated
// `--apply` goes to that window, never to the real mouse's instance.
TEST_F(ApplyHandOver, TheOtherMousesInstanceIsNeitherAskedNorInTheWay) {
    qt::QtSingleInstance real(qt::InstanceMouse::Real,
                              QString::fromStdString((tree.runtimeDir() / "ORBO_GMouse").string()));
    ASSERT_TRUE(real.claim());
    int asked = 0;
    real.onShowRequest([&] { ++asked; });
    real.onApplyRequest([&](int) {
        ++asked;
        return std::string("configuration 2 applied\n");
    });
    auto window = startWindow();
    if (window == nullptr)
        return;
    const std::size_t before = linesOf(log()).size();

    auto command = start({"--simulate", "--apply", "2"});
    ASSERT_TRUE(waitUntil([&] { return command->state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(command->exitCode(), 0) << latestErrors().toStdString();
    EXPECT_GE(linesOf(log()).size(), before + 22) << "the simulated window's mouse got nothing";
    EXPECT_EQ(currentConfig(), "2");
    EXPECT_EQ(asked, 0);
    stop(*window);
}

// Something listens where the running program would, and hangs up without an answer (as a
// program still starting does): nothing is applied, and the command says so.
TEST_F(ApplyHandOver, NoAnswerIsRefusedAndNothingApplied) {
    const fs::path folder = tree.runtimeDir() / "ORBO_GMouse";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    QLocalServer silent;
    ASSERT_TRUE(
        silent.listen(QString::fromStdString((folder / "ORBO_GMouse-simulated.socket").string())));
    int heard = 0;
    QObject::connect(&silent, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* client = silent.nextPendingConnection()) {
            ++heard;
            client->disconnectFromServer();
        }
    });

    auto command = start({"--simulate", "--apply", "2"});
    ASSERT_TRUE(waitUntil([&] { return command->state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(command->exitCode(), 1);
    EXPECT_TRUE(latestErrors().contains("nothing was applied")) << latestErrors().toStdString();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(currentConfig(), "1");
}

} // namespace
} // namespace orbo::test
