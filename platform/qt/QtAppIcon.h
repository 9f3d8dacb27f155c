#pragma once
// The application's icon, for the window and the notification area.

#include <QIcon>
#include <QString>

namespace orbo::qt {

// The icon the desktop entry shows: the icon theme's under the program's name, else the one the
// install put in the theme beside the command's folder (a prefix the desktop does not search),
// else the one beside the command in the runnable tree. `commandDir`: the folder of the command
// users run.
QIcon appIcon(const QString& commandDir);
// The same for the running program.
QIcon appIcon();

} // namespace orbo::qt
