/*
 * Turns two system-bus signals into one plain callback without arguments. The first subscriber
 * opens the bus; from then on the Qt event loop delivers each signal to a slot, and both slots
 * call the handlers in the order they subscribed.
 */
#include "platform/qt/QtPowerEvents.h"

#include <QDBusConnection>

namespace orbo::qt {

QtPowerEvents::QtPowerEvents() = default;

// The bus is reached only once someone listens, so a process that ends early (a second start)
// never opens it.
void QtPowerEvents::connectToSystemBus() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    bus.connect("org.freedesktop.login1", "/org/freedesktop/login1",
                "org.freedesktop.login1.Manager", "PrepareForSleep", this,
                SLOT(onPrepareForSleep(bool)));
    bus.connect("org.freedesktop.UPower", "/org/freedesktop/UPower",
                "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
                SLOT(onPowerPropertiesChanged(QString, QVariantMap, QStringList)));
}

void QtPowerEvents::subscribe(std::function<void()> handler) {
    // Only the first subscription finds the list empty, so the bus is tried once and each signal
    // is connected once, not per handler.
    if (handlers_.empty())
        connectToSystemBus();
    handlers_.push_back(std::move(handler));
}

void QtPowerEvents::onPrepareForSleep(bool) {
    notify();
}

void QtPowerEvents::onPowerPropertiesChanged(const QString&, const QVariantMap&,
                                             const QStringList&) {
    notify();
}

void QtPowerEvents::notify() {
    for (auto& handler : handlers_)
        handler();
}

} // namespace orbo::qt
