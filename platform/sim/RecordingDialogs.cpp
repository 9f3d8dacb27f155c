/*
 * Records message boxes and answers them in the order the answers were queued, with one mutex over
 * both lists.
 */
#include "platform/sim/RecordingDialogs.h"

namespace orbo::sim {

MessageBoxResult RecordingDialogs::messageBox(const std::string& text, MessageBoxStyle style) {
    std::lock_guard lock(mutex_);
    messages_.push_back({text, style});
    if (answers_.empty())
        return MessageBoxResult::Ok;
    const MessageBoxResult answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void RecordingDialogs::queueAnswer(MessageBoxResult answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(answer);
}

// Returns a copy made under the lock, so later boxes don't change it.
std::vector<RecordedMessage> RecordingDialogs::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

} // namespace orbo::sim
