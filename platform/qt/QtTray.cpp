#include "platform/qt/QtTray.h"

#include "platform/qt/QtAppIcon.h"

namespace orbo::qt {

QtTray::QtTray() {
    icon_.setIcon(appIcon());
    connect(&icon_, &QSystemTrayIcon::activated, this, &QtTray::onActivated);
}

bool QtTray::add(int id, const std::string& tip) {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    if (icon_.isVisible())
        return true;
    id_ = id;
    icon_.setToolTip(QString::fromStdString(tip));
    icon_.show();
    return true;
}

void QtTray::remove(int id) {
    if (id == id_)
        icon_.hide();
}

void QtTray::onActivated(QSystemTrayIcon::ActivationReason reason) {
    if (client_ == nullptr)
        return;
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        client_->onTrayNotify(id_, TrayMouse::LeftDoubleClick);
        break;
    case QSystemTrayIcon::Context:
        client_->onTrayNotify(id_, TrayMouse::RightUp);
        break;
    default:
        client_->onTrayNotify(id_, TrayMouse::Other);
        break;
    }
}

} // namespace orbo::qt
