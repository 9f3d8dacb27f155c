// The single-instance folder and socket: one per mouse and, without a runtime folder, per
// display; against a hostile neighbour: a name taken in the shared temporary folder, a client
// that never stops talking, and a flood of connections held open.

#include "platform/qt/QtSingleInstance.h"
#include "RunTree.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbo::test {
namespace {

namespace fs = std::filesystem;

class SingleInstanceFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Stands for the shared temporary folder: everyone may create names in it.
        shared = fs::temp_directory_path() / ("orbo-shared-" + std::to_string(random()));
        fs::create_directory(shared);
        fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
        name = shared / ("ORBO_GMouse-" + std::to_string(getuid()));
    }
    void TearDown() override { fs::remove_all(shared); }

    static mode_t modeOf(const fs::path& path) {
        struct stat info {};
        lstat(path.c_str(), &info);
        return info.st_mode & 07777;
    }
    static uid_t ownerOf(const fs::path& path) {
        struct stat info {};
        lstat(path.c_str(), &info);
        return info.st_uid;
    }

    QString folder() const { return QString::fromStdString(name.string()); }

    fs::path shared;
    fs::path name;
};

// Made by the first start, or found as the user's own folder that others may enter but not
// write to (made by hand, or under a umask of 022): closed to others and shared by the next start.
TEST_F(SingleInstanceFolder, MadePrivateAndSharedByTheNextStart) {
    for (const mode_t existing : {mode_t{0}, mode_t{0755}, mode_t{0711}}) {
        fs::remove_all(name);
        if (existing != 0) {
            fs::create_directory(name);
            fs::permissions(name, static_cast<fs::perms>(existing));
        }
        qt::QtSingleInstance first(qt::InstanceMouse::Real, folder());
        ASSERT_TRUE(first.claim()) << std::oct << existing;
        EXPECT_EQ(first.folder().toStdString(), name.string()) << std::oct << existing;
        EXPECT_EQ(modeOf(name), 0700u) << std::oct << existing;
        qt::QtSingleInstance second(qt::InstanceMouse::Real, folder());
        EXPECT_FALSE(second.claim()) << std::oct << existing;
    }
}

// Someone else holds the name: a link to a folder of ours, a folder of another user, or a
// folder of ours that others may write to (and so may have filled). None of them is changed or
// used; the program runs from a new private folder, which it removes at exit.
TEST_F(SingleInstanceFolder, TakenNameIsLeftAloneAndAPrivateFolderUsed) {
    const fs::path victim = shared / "victim";
    const struct {
        const char* what;
        std::function<void()> take;
        mode_t mode;
    } cases[] = {
        {"link to our folder", [&] { fs::create_symlink(victim, name); }, 0755},
        {"another user's folder",
         [&] {
             fs::create_directory(name);
             fs::permissions(name, fs::perms::all);
             if (chown(name.c_str(), 65534, 65534) != 0)
                 GTEST_SKIP() << "cannot hand a folder to a second user";
         },
         0777},
        {"our folder others may write to",
         [&] {
             fs::create_directory(name);
             fs::permissions(name, fs::perms::all);
         },
         0777},
    };
    for (const auto& c : cases) {
        fs::remove_all(name);
        fs::remove_all(victim);
        fs::create_directory(victim);
        fs::permissions(victim, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        c.take();
        if (IsSkipped())
            return;
        const mode_t before = modeOf(fs::is_symlink(name) ? victim : name);
        const uid_t owner = ownerOf(name);

        fs::path used;
        {
            qt::QtSingleInstance instance(qt::InstanceMouse::Real, folder());
            EXPECT_TRUE(instance.claim()) << c.what;
            used = instance.folder().toStdString();
            EXPECT_NE(used, name) << c.what;
            EXPECT_EQ(used.parent_path(), shared) << c.what;
            EXPECT_FALSE(fs::is_symlink(used)) << c.what;
            EXPECT_EQ(modeOf(used), 0700u) << c.what;
            EXPECT_EQ(ownerOf(used), geteuid()) << c.what;
            EXPECT_EQ(modeOf(fs::is_symlink(name) ? victim : name), before) << c.what;
            EXPECT_EQ(before, c.mode) << c.what;
            EXPECT_EQ(ownerOf(name), owner) << c.what;
            EXPECT_TRUE(fs::is_empty(victim)) << c.what;
        }
        EXPECT_FALSE(fs::exists(used)) << c.what << ": the private folder outlived the instance";
    }
}

// A client that sends without end is cut off after a few bytes; the instance still hears the
// next one.
TEST_F(SingleInstanceFolder, EndlessClientIsDropped) {
    qt::QtSingleInstance instance(qt::InstanceMouse::Real, folder());
    ASSERT_TRUE(instance.claim());
    int shows = 0;
    instance.onShowRequest([&] { ++shows; });
    const QString socket = QString::fromStdString((name / "ORBO_GMouse.socket").string());

    QLocalSocket flood;
    flood.connectToServer(socket);
    ASSERT_TRUE(flood.waitForConnected(5000));
    const QByteArray chunk(64 * 1024, 'x');
    qint64 sent = 0;
    const bool dropped = waitUntil(
        [&] {
            if (flood.state() != QLocalSocket::ConnectedState)
                return true;
            if (flood.bytesToWrite() < 4 * chunk.size() && sent < (qint64(64) << 20))
                sent += flood.write(chunk);
            return false;
        },
        10000);
    EXPECT_TRUE(dropped) << "still connected after " << sent << " bytes";
    EXPECT_EQ(shows, 0);

    qt::QtSingleInstance later(qt::InstanceMouse::Real, folder());
    EXPECT_FALSE(later.claim());
    later.askRunningToShow();
    EXPECT_TRUE(waitUntil([&] { return shows == 1; }, 5000));
}

// The simulated mouse and the real one each have their own instance: neither start is taken for
// a second one of the other, and a request reaches the instance of its own mouse only.
TEST_F(SingleInstanceFolder, EachMouseHasItsOwnInstance) {
    qt::QtSingleInstance real(qt::InstanceMouse::Real, folder());
    qt::QtSingleInstance simulated(qt::InstanceMouse::Simulated, folder());
    ASSERT_TRUE(real.claim());
    ASSERT_TRUE(simulated.claim());
    EXPECT_NE(real.socketPath(), simulated.socketPath());
    int realShows = 0, simulatedShows = 0;
    real.onShowRequest([&] { ++realShows; });
    simulated.onShowRequest([&] { ++simulatedShows; });

    qt::QtSingleInstance later(qt::InstanceMouse::Simulated, folder());
    EXPECT_FALSE(later.claim());
    later.askRunningToShow();
    EXPECT_TRUE(waitUntil([&] { return simulatedShows == 1; }, 5000));
    EXPECT_EQ(realShows, 0);
}

// Without a runtime folder the temporary folder is shared by every session of the user: each
// display has its instance there, whatever screen of it a start names.
TEST(SingleInstanceDefaultFolder, PerDisplayWithoutARuntimeFolder) {
    const QByteArray saved[] = {qgetenv("XDG_RUNTIME_DIR"), qgetenv("DISPLAY"),
                                qgetenv("WAYLAND_DISPLAY")};
    qunsetenv("XDG_RUNTIME_DIR");
    const auto folderOn = [](const char* display, const char* wayland) {
        qputenv("DISPLAY", display);
        qputenv("WAYLAND_DISPLAY", wayland);
        return qt::QtSingleInstance::defaultFolder();
    };
    const QString x0 = folderOn(":0", "");
    EXPECT_TRUE(x0.startsWith(QDir::tempPath() + "/ORBO_GMouse-" + QString::number(getuid())))
        << x0.toStdString();
    EXPECT_EQ(folderOn(":0.1", ""), x0);
    EXPECT_NE(folderOn(":1", ""), x0);
    EXPECT_NE(folderOn("otherhost:0", ""), x0);
    EXPECT_NE(folderOn("", "wayland-0"), folderOn("", "wayland-1"));
    EXPECT_NE(folderOn("", "wayland-0"), x0);
    // A display's name never leads out of the temporary folder.
    EXPECT_EQ(QFileInfo(folderOn("", "/run/user/../../etc/wayland-0")).path(), QDir::tempPath());

    const char* names[] = {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 3; ++i)
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
}

// An `--apply` is this process's own only when no instance holds the lock; one that holds it but
// cannot be reached is not worked around.
TEST_F(SingleInstanceFolder, ApplyIsNotTakenOverWhileTheLockIsHeld) {
    fs::create_directory(name);
    fs::permissions(name, fs::perms::owner_all);
    using Outcome = qt::QtSingleInstance::HandOver::Outcome;
    EXPECT_EQ(qt::QtSingleInstance(qt::InstanceMouse::Real, folder()).handApplyToRunning(2).outcome,
              Outcome::NoInstance);
    // A running instance whose socket is gone.
    QLockFile held(folder() + "/ORBO_GMouse.lock");
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_EQ(qt::QtSingleInstance(qt::InstanceMouse::Real, folder()).handApplyToRunning(2).outcome,
              Outcome::Unreachable);
}

// The descriptor limit lowered and connections that never speak held by the hundred: the
// instance keeps its socket and still hears the next start.
TEST_F(SingleInstanceFolder, FloodOfHeldConnectionsKeepsTheSocket) {
    qt::QtSingleInstance instance(qt::InstanceMouse::Real, folder());
    ASSERT_TRUE(instance.claim());
    int shows = 0;
    instance.onShowRequest([&] { ++shows; });

    // Connects up to 300 times without a word (retrying while the backlog is full, for a few
    // seconds), says how many it holds, and holds them until its input ends.
    const char* flood = R"(
import resource, socket, sys, time
resource.setrlimit(resource.RLIMIT_NOFILE, (4096, resource.getrlimit(resource.RLIMIT_NOFILE)[1]))
held, end = [], time.monotonic() + 5
while len(held) < 300 and time.monotonic() < end:
    c = socket.socket(socket.AF_UNIX)
    c.setblocking(False)
    try:
        c.connect(sys.argv[1])
        held.append(c)
    except BlockingIOError:
        c.close()
        time.sleep(0.01)
print(len(held), flush=True)
sys.stdin.read()
)";
    QProcess holder;
    holder.start("/usr/bin/python3", {"-c", flood, instance.socketPath()});
    ASSERT_TRUE(holder.waitForStarted(5000));

    struct rlimit saved {};
    getrlimit(RLIMIT_NOFILE, &saved);
    const auto open = std::distance(fs::directory_iterator("/proc/self/fd"), {});
    struct rlimit lowered = saved;
    lowered.rlim_cur = static_cast<rlim_t>(open + 48);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);

    const bool held = waitUntil([&] { return holder.canReadLine(); }, 30000);
    const int count = held ? holder.readLine().trimmed().toInt() : 0;
    EXPECT_GT(count, 60); // more than the descriptors left
    EXPECT_TRUE(fs::exists(instance.socketPath().toStdString()));

    // A later start, while the flood still holds what it could.
    QLocalSocket later;
    QObject::connect(&later, &QLocalSocket::connected, [&] { later.write("show\n"); });
    later.connectToServer(instance.socketPath());
    EXPECT_TRUE(waitUntil([&] { return shows == 1; }, 30000));
    EXPECT_TRUE(fs::exists(instance.socketPath().toStdString()));

    setrlimit(RLIMIT_NOFILE, &saved);
    holder.closeWriteChannel();
    holder.waitForFinished(5000);
}

} // namespace
} // namespace orbo::test
