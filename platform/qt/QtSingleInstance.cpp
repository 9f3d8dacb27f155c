#include "platform/qt/QtSingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <unistd.h>

namespace orbo::qt {
namespace {

const char* const NAME = "ORBO_GMouse";
const QByteArray SHOW_REQUEST = "show\n";

// A folder that only this user may enter; a folder of that name owned by someone else is refused
// so that nobody can put a socket in our way or listen in our place.
bool makePrivateFolder(const QString& path) {
    QDir().mkpath(path);
    QFileInfo info(path);
    if (!info.isDir() || info.ownerId() != ::getuid())
        return false;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
}

} // namespace

QtSingleInstance::QtSingleInstance(QString folder)
    : folder_(folder.isEmpty() ? defaultFolder() : std::move(folder)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &QtSingleInstance::onConnection);
}

QtSingleInstance::~QtSingleInstance() = default;

QString QtSingleInstance::defaultFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + "/" + NAME;
    return QDir::tempPath() + QString("/%1-%2").arg(NAME).arg(::getuid());
}

bool QtSingleInstance::claim() {
    if (!makePrivateFolder(folder_))
        return true; // no safe place to coordinate: run rather than refuse to start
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

void QtSingleInstance::onConnection() {
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        auto consume = [this, client] {
            while (client->canReadLine())
                if (client->readLine() == SHOW_REQUEST && handler_)
                    handler_();
        };
        connect(client, &QLocalSocket::readyRead, this, consume);
        consume();
    }
}

} // namespace orbo::qt
