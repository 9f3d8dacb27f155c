// The single-instance folder and socket against a hostile neighbour: a name taken in the shared
// temporary folder, and a client that never stops talking.

#include "platform/qt/QtSingleInstance.h"
#include "RunTree.h"

#include <QLocalSocket>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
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
        qt::QtSingleInstance first(QString::fromStdString(name.string()));
        ASSERT_TRUE(first.claim()) << std::oct << existing;
        EXPECT_EQ(first.folder().toStdString(), name.string()) << std::oct << existing;
        EXPECT_EQ(modeOf(name), 0700u) << std::oct << existing;
        qt::QtSingleInstance second(QString::fromStdString(name.string()));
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
            qt::QtSingleInstance instance(QString::fromStdString(name.string()));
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
    qt::QtSingleInstance instance(QString::fromStdString(name.string()));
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

    qt::QtSingleInstance later(QString::fromStdString(name.string()));
    EXPECT_FALSE(later.claim());
    later.askRunningToShow();
    EXPECT_TRUE(waitUntil([&] { return shows == 1; }, 5000));
}

} // namespace
} // namespace orbo::test
