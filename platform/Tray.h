#pragma once
// The program's icon in the desktop's notification area.

#include <string>

namespace orbo {

enum class TrayMouse { LeftDoubleClick, RightUp, Other };

class TrayClient {
public:
    virtual ~TrayClient() = default;
    // A pointer event on the icon registered under `id`; on the UI thread.
    virtual void onTrayNotify(int id, TrayMouse event) = 0;
};

class Tray {
public:
    virtual ~Tray() = default;
    virtual void setClient(TrayClient* client) = 0;
    // Adds the icon under `id` with its tip; a second add of a present icon changes nothing.
    // False when the desktop has no notification area.
    virtual bool add(int id, const std::string& tip) = 0;
    virtual void remove(int id) = 0;
};

} // namespace orbo
