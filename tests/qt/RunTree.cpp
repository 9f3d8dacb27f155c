#include "RunTree.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <random>

namespace orbo::test {

RunTreeCopy::RunTreeCopy() {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() /
           ("orbo-run-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::copy(ORBO_RUN_DIR, dir_, std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(runtimeDir());
    std::filesystem::permissions(runtimeDir(), std::filesystem::perms::owner_all);
}

RunTreeCopy::~RunTreeCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

bool waitUntil(const std::function<bool()>& done, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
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
    if (!process.waitForFinished(10000))
        return {};
    return process.readAllStandardOutput();
}

std::filesystem::path artifactDir() {
    auto dir = std::filesystem::path(ORBO_RUN_DIR).parent_path() / "artifacts";
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace orbo::test
