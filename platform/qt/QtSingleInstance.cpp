#include "platform/qt/QtSingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orbo::qt {
namespace {

const char* const NAME = "ORBO_GMouse";
const QByteArray SHOW_REQUEST = "show\n";
// "apply N\n", N the configuration (0 the current one); answered with the command's lines.
const QByteArray APPLY_REQUEST = "apply ";
// The program profiles' rules changed, or --status asks what the instance saw; answered with lines.
const QByteArray PROGRAMS_REQUEST = "programs\n";
// The answer of a window that waits on a dialog or menu of its own.
const QByteArray BUSY_ANSWER = "busy\n";
// A client has nothing longer to say than its requests; past this it is dropped.
constexpr qint64 kMostBytesPerClient = 64;
// An Apply writes two files and sends 22 reports: an instance that has not answered by then is
// stuck or ending.
constexpr int kApplyAnswerMilliseconds = 20000;

// The configuration of an apply request line, or -1.
int appliedConfig(const QByteArray& line) {
    if (line.size() != APPLY_REQUEST.size() + 2 || !line.startsWith(APPLY_REQUEST) ||
        !line.endsWith('\n'))
        return -1;
    const char digit = line[APPLY_REQUEST.size()];
    return digit >= '0' && digit <= '5' ? digit - '0' : -1;
}

// Whether `path` is a folder that only this user may enter: not a link, owned by the user, no
// access for group or others. Looked at without following a link there.
bool isPrivateFolder(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// A folder of the user's that others may enter but not write to (made by hand, or under a
// umask of 022) holds nothing of theirs: it is closed to them. Opened without following a link,
// so the mode changed is that of the folder looked at.
void closeOwnFolder(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
        (info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        ::fchmod(fd, S_IRWXU);
    ::close(fd);
}

// The folder under `path`, made now with only the user's access, or found as such from an
// earlier run. A name that someone else holds (a link, another owner, a folder others may
// write to) is left exactly as it is: nobody can put a socket in our way, listen in our place,
// or make us open up or move into a folder of theirs. Empty when neither works.
QString privateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), S_IRWXU) == 0) {
        // The umask may have taken bits away; the folder is ours, made just now.
        ::chmod(native.constData(), S_IRWXU);
        return path;
    }
    if (errno != EEXIST)
        return {};
    closeOwnFolder(native);
    return isPrivateFolder(native) ? path : QString();
}

// Somewhere to run when the usual folder's name is taken: a new private folder of our own,
// removed at exit. Later starts will not find it, so they run as well; that beats not starting
// at all.
QString fallbackFolder(const QString& path) {
    QByteArray pattern = QFile::encodeName(path) + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return QFile::decodeName(pattern);
}

} // namespace

QtSingleInstance::QtSingleInstance(QString folder)
    : folder_(folder.isEmpty() ? defaultFolder() : std::move(folder)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &QtSingleInstance::onConnection);
}

QtSingleInstance::~QtSingleInstance() {
    if (!fallback_)
        return;
    server_.close();
    lock_.reset();
    QDir().rmdir(folder_);
}

QString QtSingleInstance::defaultFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + "/" + NAME;
    return QDir::tempPath() + QString("/%1-%2").arg(NAME).arg(::getuid());
}

bool QtSingleInstance::claim() {
    QString folder = privateFolder(folder_);
    if (folder.isEmpty()) {
        folder = fallbackFolder(folder_);
        fallback_ = !folder.isEmpty();
    }
    if (folder.isEmpty())
        return true; // no safe place to coordinate: run rather than refuse to start
    folder_ = folder;
    lock_ = std::make_unique<QLockFile>(folder_ + "/" + NAME + ".lock");
    // A lock whose process is gone is stale at once, whatever its age.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0))
        return false;
    const QString socket = folder_ + "/" + NAME + ".socket";
    QLocalServer::removeServer(socket); // left by a crash; we hold the lock, so it is not live
    server_.listen(socket);
    return true;
}

void QtSingleInstance::askRunningToShow() {
    // The first instance may be between taking the lock and listening: retry for a short while.
    const QString socket = folder_ + "/" + NAME + ".socket";
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        QLocalSocket client;
        client.connectToServer(socket);
        if (client.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            client.write(SHOW_REQUEST);
            client.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
            client.disconnectFromServer();
            return;
        }
        QThread::msleep(50);
    }
}

void QtSingleInstance::onShowRequest(std::function<void()> handler) {
    handler_ = std::move(handler);
}

void QtSingleInstance::onApplyRequest(std::function<std::string(int)> handler) {
    applyHandler_ = std::move(handler);
}

QtSingleInstance::HandOver QtSingleInstance::handApplyToRunning(int config) {
    // Only an instance of this user listens in a private folder; anywhere else nobody is asked.
    if (!isPrivateFolder(QFile::encodeName(folder_)))
        return {HandOver::Outcome::NoInstance, {}};
    QLocalSocket client;
    client.connectToServer(folder_ + "/" + NAME + ".socket");
    if (!client.waitForConnected(1000))
        return {HandOver::Outcome::NoInstance, {}};
    client.write(APPLY_REQUEST + QByteArray::number(config) + "\n");
    QByteArray answer;
    QDeadlineTimer deadline(kApplyAnswerMilliseconds);
    while (client.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        client.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        answer += client.readAll();
    }
    answer += client.readAll();
    if (answer.isEmpty() || !answer.endsWith('\n'))
        return {HandOver::Outcome::NotApplied, {}};
    if (answer == BUSY_ANSWER)
        return {HandOver::Outcome::Busy, {}};
    return {HandOver::Outcome::Applied, answer.toStdString()};
}

void QtSingleInstance::onProgramsRequest(std::function<std::string()> handler) {
    programsHandler_ = std::move(handler);
}

std::optional<std::string> QtSingleInstance::handProgramsToRunning() {
    if (!isPrivateFolder(QFile::encodeName(folder_)))
        return std::nullopt;
    QLocalSocket client;
    client.connectToServer(folder_ + "/" + NAME + ".socket");
    if (!client.waitForConnected(1000))
        return std::nullopt;
    client.write(PROGRAMS_REQUEST);
    QByteArray answer;
    // Reading one small file: an instance that has not answered by then is stuck or ending.
    QDeadlineTimer deadline(5000);
    while (client.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        client.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        answer += client.readAll();
    }
    answer += client.readAll();
    return answer.toStdString();
}

void QtSingleInstance::onConnection() {
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // Qt buffers no more than this, whatever the client sends.
        client->setReadBufferSize(kMostBytesPerClient);
        // Everything the client sent, and how much of it has been acted on.
        auto received = std::make_shared<std::pair<QByteArray, qsizetype>>();
        auto consume = [this, client, received] {
            auto& [bytes, handled] = *received;
            bytes.append(client->read(kMostBytesPerClient + 1));
            if (bytes.size() > kMostBytesPerClient) {
                client->abort();
                client->deleteLater();
                return;
            }
            for (qsizetype end; (end = bytes.indexOf('\n', handled)) >= 0; handled = end + 1) {
                const QByteArray line = bytes.mid(handled, end + 1 - handled);
                if (line == SHOW_REQUEST && handler_)
                    handler_();
                if (line == PROGRAMS_REQUEST) {
                    // Before the window runs the rules are read at its start anyway.
                    if (programsHandler_)
                        client->write(QByteArray::fromStdString(programsHandler_()));
                    client->disconnectFromServer();
                    return;
                }
                if (const int config = appliedConfig(line); config >= 0) {
                    // Before the window runs there is nothing to apply with: no answer, and
                    // the command says so. A dialog or menu of the window runs an event loop of
                    // its own; a configuration changed under it would take its answer.
                    if (QThread::currentThread()->loopLevel() > 1)
                        client->write(BUSY_ANSWER);
                    else if (applyHandler_)
                        client->write(QByteArray::fromStdString(applyHandler_(config)));
                    client->disconnectFromServer();
                    return;
                }
            }
        };
        connect(client, &QLocalSocket::readyRead, this, consume);
        consume();
    }
}

} // namespace orbo::qt
