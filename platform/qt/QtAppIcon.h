#pragma once
// The application's icon, for the window and the notification area.

#include <QCoreApplication>
#include <QIcon>
#include <QString>

namespace orbo::qt {

// The icon the desktop entry shows: the icon theme's under the program's name, else the one the
// install put in the theme beside the program's folder (a prefix the desktop does not search),
// else the one beside the program in the runnable tree. `programDir`: the program's folder.
QIcon appIcon(const QString& programDir = QCoreApplication::applicationDirPath());

} // namespace orbo::qt
