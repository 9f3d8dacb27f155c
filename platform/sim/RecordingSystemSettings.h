#pragma once
// System settings for tests and simulated runs: every value set is recorded, and reads can be made
// to fail.

#include "platform/SystemSettings.h"

#include <mutex>
#include <vector>

namespace orbo::sim {

class RecordingSystemSettings : public SystemSettings {
public:
    std::optional<int> pointerSpeed() override;
    void setPointerSpeed(int speed) override;
    std::optional<int> wheelScrollLines() override;
    void setWheelScrollLines(int lines) override;
    std::string pointerSpeedStatus() override;
    std::string wheelScrollLinesStatus() override;

    void failReads(bool fail);
    std::vector<int> pointerSpeedsSet() const;
    std::vector<int> wheelLinesSet() const;

private:
    mutable std::mutex mutex_;
    bool failReads_ = false;
    int pointerSpeed_ = 10;
    int wheelLines_ = 3;
    std::vector<int> pointerSpeedsSet_;
    std::vector<int> wheelLinesSet_;
};

} // namespace orbo::sim
