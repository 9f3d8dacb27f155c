#pragma once
// Only one instance of the program runs per user and mouse; a second start hands over to the first.

#include <functional>
#include <string>

namespace orbo {

class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // True when this process is the only instance and now owns the right to run. A claim left
    // behind by a crashed instance does not count.
    virtual bool claim() = 0;
    // Asks the running instance to show its window; for a process whose claim failed.
    virtual void askRunningToShow() = 0;
    // `handler` runs on the UI thread each time a later start asks this instance to show.
    virtual void onShowRequest(std::function<void()> handler) = 0;
    // `handler` runs on the UI thread for each `--apply` a later start hands over: the
    // configuration asked for (1..5, or 0 for the current one). What it returns, the lines the
    // command prints, goes back to that start.
    virtual void onApplyRequest(std::function<std::string(int config)> handler) = 0;
};

} // namespace orbo
