#pragma once
// Power notifications from the system bus: logind's PrepareForSleep (sent before a suspend and
// after the resume) and UPower's property changes (power source, battery). Without a system bus,
// or without those services, no notification ever comes and the program runs on.

#include "platform/PowerEvents.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace orbo::qt {

class QtPowerEvents : public QObject, public PowerEvents {
    Q_OBJECT
public:
    QtPowerEvents();
    void subscribe(std::function<void()> handler) override;

private slots:
    void onPrepareForSleep(bool starting);
    void onPowerPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);

private:
    void connectToSystemBus();
    void notify();

    std::vector<std::function<void()>> handlers_;
};

} // namespace orbo::qt
