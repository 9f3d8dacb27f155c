#pragma once
// The desktop services around a window, for tests: tray, popup menus, power
// notifications and the single-instance claim. Each records what it is asked and answers from
// what the test scripted.

#include "platform/PopupMenus.h"
#include "platform/PowerEvents.h"
#include "platform/SingleInstance.h"
#include "platform/Tray.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbo::sim {

class RecordingTray : public Tray {
public:
    void setClient(TrayClient* client) override { client_ = client; }
    bool add(int id, const std::string& tip) override;
    void remove(int id) override;

    void setAvailable(bool available) { available_ = available; }
    bool present() const { return present_; }
    int adds() const { return adds_; }
    const std::string& tip() const { return tip_; }
    // Delivers a pointer event on the icon, as the desktop would.
    void notify(int id, TrayMouse event);

private:
    TrayClient* client_ = nullptr;
    bool available_ = true;
    bool present_ = false;
    int presentId_ = 0;
    int adds_ = 0;
    std::string tip_;
};

// Shows nothing: each track records the texts it would show and returns the next scripted command
// (0, a dismissed menu, when none is scripted).
class RecordingMenus : public PopupMenus {
public:
    int track(const DrawnMenu& menu, int parent, Point screenPoint) override;
    Point cursorPosition() const override { return cursor_; }

    void setCursor(Point cursor) { cursor_ = cursor; }
    void queueChoice(int command) { choices_.push_back(command); }
    struct Shown {
        std::vector<int> commands;
        Point at;
    };
    const std::vector<Shown>& shown() const { return shown_; }

private:
    Point cursor_;
    std::deque<int> choices_;
    std::vector<Shown> shown_;
};

class ScriptedPower : public PowerEvents {
public:
    void subscribe(std::function<void()> handler) override { handlers_.push_back(handler); }
    void fire();

private:
    std::vector<std::function<void()>> handlers_;
};

class ScriptedInstance : public SingleInstance {
public:
    explicit ScriptedInstance(bool first = true) : first_(first) {}
    bool claim() override { return first_; }
    void askRunningToShow() override { ++showRequestsSent_; }
    void onShowRequest(std::function<void()> handler) override { handler_ = handler; }
    void onApplyRequest(std::function<std::string(int)> handler) override {
        applyHandler_ = handler;
    }

    int showRequestsSent() const { return showRequestsSent_; }
    // A later start asking this instance to show.
    void requestShow();
    // A later start handing over `--apply config`: the answer, or nothing before a handler is set.
    std::optional<std::string> requestApply(int config);

private:
    bool first_;
    int showRequestsSent_ = 0;
    std::function<void()> handler_;
    std::function<std::string(int)> applyHandler_;
};

} // namespace orbo::sim
