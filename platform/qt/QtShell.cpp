/*
 * Converts the address to a QUrl for Qt's desktop services.
 */
#include "platform/qt/QtShell.h"

#include <QDesktopServices>
#include <QUrl>

namespace orbo::qt {

void QtShell::openUrl(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

} // namespace orbo::qt
