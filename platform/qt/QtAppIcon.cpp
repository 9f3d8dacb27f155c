#include "platform/qt/QtAppIcon.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace orbo::qt {

QIcon appIcon(const QString& programDir) {
    if (QIcon themed = QIcon::fromTheme(ORBO_APP_ID); !themed.isNull())
        return themed;
    for (const QString& file :
         {programDir + "/" ORBO_ICON_FROM_BIN, programDir + "/ORBO_GMouse.png"})
        if (QFileInfo::exists(file))
            return QIcon(file);
    // Drawn when no icon was found at all, so that the tray never goes without one.
    QIcon icon;
    for (int size : {16, 22, 32, 48}) {
        QPixmap pixmap(size, size);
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
