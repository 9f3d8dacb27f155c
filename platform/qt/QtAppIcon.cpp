/*
 * Finds the application's icon by asking the theme, then looking for two files relative to the
 * command's folder, and paints one if these fail.
 */
#include "platform/qt/QtAppIcon.h"

#include "app/Paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace orbo::qt {

QIcon appIcon() {
    const std::string command =
        commandPathOf(QCoreApplication::applicationFilePath().toStdString());
    return appIcon(QString::fromStdString(exeDirOf(command)));
}

QIcon appIcon(const QString& commandDir) {
    if (QIcon themed = QIcon::fromTheme(ORBO_APP_ID); !themed.isNull())
        return themed;
    for (const QString& file :
         {commandDir + "/" ORBO_ICON_FROM_BIN, commandDir + "/ORBO_GMouse.png"})
        if (QFileInfo::exists(file))
            return QIcon(file);
    // Drawn when no icon was found at all, so that the tray never goes without one.
    QIcon icon;
    // Shapes are fractions of the size, so each pixmap is drawn sharply instead of scaled: the
    // body is 9.6 wide at 16 and 28.8 at 48.
    for (int size : {16, 22, 32, 48}) {
        QPixmap pixmap(size, size);
        // A new pixmap's contents are undefined, so it is cleared before painting.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 120, 153));
        painter.drawRoundedRect(QRectF(size * 0.2, 0, size * 0.6, size), size * 0.3, size * 0.3);
        painter.setBrush(QColor(0, 255, 255));
        painter.drawRect(QRectF(size * 0.47, size * 0.1, size * 0.06, size * 0.3));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace orbo::qt
