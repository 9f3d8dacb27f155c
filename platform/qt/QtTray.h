#pragma once
// The notification-area icon on Qt. Its menu is not Qt's: the release of a right click is handed to
// the library, which shows its own drawn menu.

#include "platform/Tray.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <functional>

namespace orbo::qt {

class QtTray : public QObject, public Tray {
    Q_OBJECT
public:
    // `icon` gives the icon when it is first shown, so the icon theme is searched once for the
    // window and the tray.
    explicit QtTray(std::function<QIcon()> icon);
    void setClient(TrayClient* client) override { client_ = client; }
    bool add(int id, const std::string& tip) override;
    void remove(int id) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void notify(TrayMouse event);

    std::function<QIcon()> iconOf_;
    QSystemTrayIcon icon_;
    TrayClient* client_ = nullptr;
    int id_ = 0;
    // Set between a right-button press on the icon and its release.
    bool awaitingRightRelease_ = false;
};

} // namespace orbo::qt
