#include "platform/qt/QtTray.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

namespace orbo::qt {

QtTray::QtTray(std::function<QIcon()> icon) : iconOf_(std::move(icon)) {
    connect(&icon_, &QSystemTrayIcon::activated, this, &QtTray::onActivated);
}

bool QtTray::add(int id, const std::string& tip) {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    if (icon_.isVisible())
        return true;
    id_ = id;
    if (icon_.icon().isNull())
        icon_.setIcon(iconOf_());
    icon_.setToolTip(QString::fromStdString(tip));
    icon_.show();
    return true;
}

void QtTray::remove(int id) {
    if (id == id_)
        icon_.hide();
}

void QtTray::onActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        notify(TrayMouse::LeftDoubleClick);
        break;
    case QSystemTrayIcon::Context:
        // An icon embedded the X way reports the right button's press; the menu belongs to its
        // release, which the application's event filter sees. A tray host that reports the
        // gesture itself (over D-Bus) does so once the click is over.
        if (QGuiApplication::mouseButtons() & Qt::RightButton) {
            if (!awaitingRightRelease_) {
                awaitingRightRelease_ = true;
                qApp->installEventFilter(this);
            }
        } else {
            notify(TrayMouse::RightUp);
        }
        break;
    default:
        notify(TrayMouse::Other);
        break;
    }
}

bool QtTray::eventFilter(QObject* watched, QEvent* event) {
    if (awaitingRightRelease_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        awaitingRightRelease_ = false;
        qApp->removeEventFilter(this);
        // The menu opens once the release has been handled, so that it sees only later clicks.
        QTimer::singleShot(0, this, [this] { notify(TrayMouse::RightUp); });
    }
    return QObject::eventFilter(watched, event);
}

void QtTray::notify(TrayMouse event) {
    if (client_ != nullptr)
        client_->onTrayNotify(id_, event);
}

} // namespace orbo::qt
