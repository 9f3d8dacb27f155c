/*
 * Plays the desktop's side for tests: calls from the program are noted and answered from scripted
 * state, while notify, fire and the request methods call back into the client or handlers it
 * registered.
 */
#include "tests/doubles/RecordingDesktop.h"

namespace orbo::sim {

bool RecordingTray::add(int id, const std::string& tip) {
    if (!available_)
        return false;
    // Adding again while an icon is present succeeds but keeps the first id and tip and is not
    // counted.
    if (present_)
        return true;
    present_ = true;
    presentId_ = id;
    tip_ = tip;
    ++adds_;
    return true;
}

void RecordingTray::remove(int id) {
    if (present_ && presentId_ == id)
        present_ = false;
}

void RecordingTray::notify(int id, TrayMouse event) {
    if (client_ != nullptr)
        client_->onTrayNotify(id, event);
}

int RecordingMenus::track(const DrawnMenu& menu, int parent, Point screenPoint) {
    Shown shown{{}, screenPoint};
    for (int item : menu.itemsOf(parent))
        shown.commands.push_back(menu.commandOf(item));
    shown_.push_back(shown);
    // The menu is recorded even when no choice is queued.
    if (choices_.empty())
        return 0;
    const int choice = choices_.front();
    choices_.pop_front();
    return choice;
}

void ScriptedPower::fire() {
    for (auto& handler : handlers_)
        handler();
}

void ScriptedInstance::requestShow() {
    if (handler_)
        handler_();
}

std::optional<std::string> ScriptedInstance::requestApply(int config) {
    if (!applyHandler_)
        return std::nullopt;
    return applyHandler_(config);
}

} // namespace orbo::sim
