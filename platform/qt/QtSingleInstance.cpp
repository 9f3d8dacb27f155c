#include "platform/qt/QtSingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>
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
// An apply request is answered with the command's lines, or this when the window waits on a
// dialog or menu of its own.
const QByteArray BUSY_ANSWER = "busy\n";
constexpr qint64 kMostBytesPerClient = InstanceRequestStream::kMostBytes;
// A client says what it wants as soon as it is connected; one still silent by then is dropped,
// so that held connections cannot keep the next start out.
constexpr int kClientMilliseconds = 2000;
// Clients heard at once, and accepted ones waiting for their turn: far below any descriptor
// limit, and more than a user's starts ever make.
constexpr int kMostOpenClients = 8;
constexpr int kMostWaitingClients = 8;
// How soon a listen that failed (no descriptor free) is tried again.
constexpr int kRelistenMilliseconds = 200;
// An Apply writes two files and sends 22 reports: an instance that has not answered by then is
// stuck or ending.
constexpr int kApplyAnswerMilliseconds = 20000;
// A running instance may be between taking the lock and listening.
constexpr int kConnectMilliseconds = 3000;

// A display's name as a part of a file name: the X display without its screen (":0.1" and ":0"
// are one display), or the Wayland socket's name; empty without either.
QString displayTag() {
    QString display = qEnvironmentVariable("DISPLAY");
    if (!display.isEmpty()) {
        const qsizetype colon = display.lastIndexOf(':');
        const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
        if (colon >= 0 && dot > colon)
            display.truncate(dot);
    } else {
        display = qEnvironmentVariable("WAYLAND_DISPLAY").section('/', -1);
    }
    for (QChar& c : display)
        if ((c.unicode() > 127 || !c.isLetterOrNumber()) && c != ':' && c != '.' && c != '_' &&
            c != '-')
            c = '_';
    return display;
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

QtSingleInstance::QtSingleInstance(InstanceMouse mouse, QString folder)
    : name_(mouse == InstanceMouse::Real ? QString(NAME) : QString(NAME) + "-simulated"),
      folder_(folder.isEmpty() ? defaultFolder() : std::move(folder)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.setMaxPendingConnections(kMostWaitingClients);
    connect(&server_, &QLocalServer::newConnection, this, &QtSingleInstance::onConnection);
    requests_[InstanceRequest::Kind::Show] = [this](const InstanceRequest&) {
        if (showHandler_)
            showHandler_();
        return QByteArray();
    };
}

QtSingleInstance::~QtSingleInstance() {
    // The clients still heard go with the server; nothing is to be taken up after them.
    for (QLocalSocket* client : server_.findChildren<QLocalSocket*>())
        client->disconnect(this);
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
    // The temporary folder is shared by every session of the user: one instance per display,
    // or a start on one display would show the window of another.
    QString folder = QDir::tempPath() + QString("/%1-%2").arg(NAME).arg(::getuid());
    if (const QString display = displayTag(); !display.isEmpty())
        folder += "-" + display;
    return folder;
}

QString QtSingleInstance::socketPath() const {
    return folder_ + "/" + name_ + ".socket";
}

QString QtSingleInstance::lockPath() const {
    return folder_ + "/" + name_ + ".lock";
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
    lock_ = std::make_unique<QLockFile>(lockPath());
    // A lock whose process is gone is stale at once, whatever its age.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0))
        return false;
    QLocalServer::removeServer(socketPath()); // left by a crash; we hold the lock, so not live
    server_.listen(socketPath());
    // Made only now: a process that never claims (an `--apply` handed over) runs no event loop.
    watcher_ = std::make_unique<QFileSystemWatcher>(QStringList{folder_});
    connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, this,
            &QtSingleInstance::keepListening);
    keepListening();
    return true;
}

void QtSingleInstance::keepListening() {
    if (lock_ == nullptr || !lock_->isLocked() || relistenQueued_)
        return;
    if (server_.isListening() && QFileInfo::exists(socketPath()))
        return;
    server_.close();
    QLocalServer::removeServer(socketPath());
    if (server_.listen(socketPath()))
        return;
    // Most likely no descriptor is free just now: they come back as clients are dropped.
    relistenQueued_ = true;
    QTimer::singleShot(kRelistenMilliseconds, this, [this] {
        relistenQueued_ = false;
        keepListening();
    });
}

void QtSingleInstance::askRunningToShow() {
    const QString socket = socketPath();
    QDeadlineTimer deadline(kConnectMilliseconds);
    while (!deadline.hasExpired()) {
        QLocalSocket client;
        client.connectToServer(socket);
        if (client.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            client.write(QByteArray::fromStdString(showRequestLine()));
            client.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
            client.disconnectFromServer();
            return;
        }
        QThread::msleep(50);
    }
}

void QtSingleInstance::onShowRequest(std::function<void()> handler) {
    showHandler_ = std::move(handler);
}

void QtSingleInstance::onApplyRequest(std::function<std::string(int)> handler) {
    requests_[InstanceRequest::Kind::Apply] = [handler = std::move(handler)](
                                                     const InstanceRequest& request) {
        // A dialog or menu of the window runs an event loop of its own; a configuration changed
        // under it would take its answer.
        if (QThread::currentThread()->loopLevel() > 1)
            return BUSY_ANSWER;
        return QByteArray::fromStdString(handler(request.config));
    };
}

QtSingleInstance::HandOver QtSingleInstance::handApplyToRunning(int config) {
    // Only an instance of this user listens in a private folder; anywhere else nobody is asked.
    if (!isPrivateFolder(QFile::encodeName(folder_)))
        return {HandOver::Outcome::NoInstance, {}};
    QLocalSocket client;
    QDeadlineTimer connecting(kConnectMilliseconds);
    for (;;) {
        client.connectToServer(socketPath());
        if (client.waitForConnected(static_cast<int>(connecting.remainingTime())))
            break;
        // Nobody listens: the command is ours, unless an instance holds the lock, which then
        // would go on showing another configuration than the mouse holds.
        QLockFile probe(lockPath());
        probe.setStaleLockTime(0);
        if (probe.tryLock(0))
            return {HandOver::Outcome::NoInstance, {}};
        if (connecting.hasExpired())
            return {HandOver::Outcome::Unreachable, {}};
        QThread::msleep(50);
    }
    client.write(QByteArray::fromStdString(applyRequestLine(config)));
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
    // Before the window runs the rules are read at its start anyway: no answer then.
    requests_[InstanceRequest::Kind::Programs] = [handler = std::move(handler)](
                                                        const InstanceRequest&) {
        return QByteArray::fromStdString(handler());
    };
}

std::optional<std::string> QtSingleInstance::handProgramsToRunning() {
    if (!isPrivateFolder(QFile::encodeName(folder_)))
        return std::nullopt;
    QLocalSocket client;
    client.connectToServer(socketPath());
    if (!client.waitForConnected(1000))
        return std::nullopt;
    client.write(QByteArray::fromStdString(programsRequestLine()));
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
    while (openClients_ < kMostOpenClients) {
        QLocalSocket* client = server_.nextPendingConnection();
        if (client == nullptr)
            break;
        serve(client);
    }
    // An accept that failed closed the server and removed its socket file.
    keepListening();
}

void QtSingleInstance::serve(QLocalSocket* client) {
    ++openClients_;
    connect(client, &QObject::destroyed, this, [this] {
        --openClients_;
        // Clients left waiting while this one was heard.
        QTimer::singleShot(0, this, &QtSingleInstance::onConnection);
    });
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    // The deadline is for the request; its answer may take as long as an Apply does.
    auto* deadline = new QTimer(client);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, client, [client] {
        client->abort();
        client->deleteLater();
    });
    deadline->start(kClientMilliseconds);
    // Qt buffers no more than this, whatever the client sends.
    client->setReadBufferSize(kMostBytesPerClient);
    auto received = std::make_shared<InstanceRequestStream>();
    auto consume = [this, client, deadline, received] {
        const QByteArray bytes = client->read(kMostBytesPerClient + 1);
        if (!received->append({bytes.constData(), static_cast<std::size_t>(bytes.size())})) {
            client->abort();
            client->deleteLater();
            return;
        }
        const auto request = received->next();
        if (!request)
            return;
        // One request per connection: its answer, then the instance hangs up.
        deadline->stop();
        QObject::disconnect(client, &QLocalSocket::readyRead, this, nullptr);
        const auto handler = requests_.find(request->kind);
        // A handler may run a dialog's event loop, in which the client can hang up and go.
        const QPointer<QLocalSocket> alive(client);
        const QByteArray answer = handler != requests_.end() ? handler->second(*request) : QByteArray();
        if (alive.isNull())
            return;
        client->write(answer);
        client->disconnectFromServer();
    };
    connect(client, &QLocalSocket::readyRead, this, consume);
    consume();
}

} // namespace orbo::qt
