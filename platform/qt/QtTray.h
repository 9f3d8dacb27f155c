#pragma once
// The notification-area icon on Qt. Its menu is not Qt's: a right click is handed to the library,
// which shows its own drawn menu.

#include "platform/Tray.h"

#include <QObject>
#include <QSystemTrayIcon>

namespace orbo::qt {

class QtTray : public QObject, public Tray {
    Q_OBJECT
public:
    QtTray();
    void setClient(TrayClient* client) override { client_ = client; }
    bool add(int id, const std::string& tip) override;
    void remove(int id) override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon icon_;
    TrayClient* client_ = nullptr;
    int id_ = 0;
};

} // namespace orbo::qt
