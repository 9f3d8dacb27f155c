#pragma once
// The application's icon, for the window and the notification area.

#include <QIcon>

namespace orbo::qt {

QIcon appIcon();

} // namespace orbo::qt
