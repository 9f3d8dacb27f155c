#pragma once
// Dialogs for tests and scripted runs: every message box is recorded, and answered from a queue
// of scripted results (OK when the queue is empty).

#include "platform/Dialogs.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace orbo::sim {

struct RecordedMessage {
    std::string text;
    MessageBoxStyle style;
};

class RecordingDialogs : public Dialogs {
public:
    MessageBoxResult messageBox(const std::string& text, MessageBoxStyle style) override;

    void queueAnswer(MessageBoxResult answer);
    std::vector<RecordedMessage> messages() const;

private:
    mutable std::mutex mutex_;
    std::vector<RecordedMessage> messages_;
    std::deque<MessageBoxResult> answers_;
};

} // namespace orbo::sim
