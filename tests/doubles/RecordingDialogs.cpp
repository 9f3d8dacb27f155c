/*
 * Stands in for the user at message, file, colour and about boxes. Each request is recorded, and
 * those that need an answer take the oldest one queued for that kind. The mutex guards the records
 * and queues, so dialogs may be raised on one thread and inspected on another; the getters return
 * copies for the same reason.
 */
#include "tests/doubles/RecordingDialogs.h"

namespace orbo::sim {
namespace {

// The next scripted answer of a dialog; none scripted answers as a cancel.
template <class T> std::optional<T> takeScripted(std::deque<std::optional<T>>& answers) {
    // An empty queue and a queued nullopt both come out as a cancel, but only the second uses up
    // an entry.
    if (answers.empty())
        return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

MessageBoxResult RecordingDialogs::messageBox(const std::string& text, MessageBoxStyle style) {
    std::function<void(const std::string&)> events;
    {
        std::lock_guard lock(mutex_);
        messages_.push_back({text, style});
        // Copied under the lock so that the call below can run without it, even if another thread
        // replaces the handler meanwhile.
        events = whileShown_;
    }
    // The lock is free here, so the handler may call messages or queueAnswer without deadlock. The
    // answer is taken afterwards, so one the handler queues can still answer this box.
    if (events)
        events(text);
    std::lock_guard lock(mutex_);
    // With nothing queued the box is answered Ok, unlike the file and colour dialogs, which
    // cancel.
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

void RecordingDialogs::whileShown(std::function<void(const std::string& text)> events) {
    std::lock_guard lock(mutex_);
    whileShown_ = std::move(events);
}

std::vector<RecordedMessage> RecordingDialogs::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

// Open and save dialogs share one record and one queue, so answers must be queued in the order the
// dialogs come, whichever kind they are.
std::optional<std::string> RecordingDialogs::nextFile(const FileDialogOptions& options) {
    std::lock_guard lock(mutex_);
    fileDialogs_.push_back(options);
    return takeScripted(files_);
}

std::optional<std::string> RecordingDialogs::openFile(const FileDialogOptions& options) {
    return nextFile(options);
}

std::optional<std::string> RecordingDialogs::saveFile(const FileDialogOptions& options) {
    return nextFile(options);
}

void RecordingDialogs::aboutBox(const std::string& title, const std::string& text) {
    std::lock_guard lock(mutex_);
    aboutBoxes_.push_back(title + "|" + text);
}

void RecordingDialogs::queueFile(std::optional<std::string> path) {
    std::lock_guard lock(mutex_);
    files_.push_back(std::move(path));
}

std::vector<FileDialogOptions> RecordingDialogs::fileDialogs() const {
    std::lock_guard lock(mutex_);
    return fileDialogs_;
}

std::vector<std::string> RecordingDialogs::aboutBoxes() const {
    std::lock_guard lock(mutex_);
    return aboutBoxes_;
}

std::optional<Rgb> RecordingDialogs::chooseColour(Rgb initial) {
    std::lock_guard lock(mutex_);
    colourDialogs_.push_back(initial);
    return takeScripted(colours_);
}

void RecordingDialogs::queueColour(std::optional<Rgb> colour) {
    std::lock_guard lock(mutex_);
    colours_.push_back(colour);
}

std::vector<Rgb> RecordingDialogs::colourDialogs() const {
    std::lock_guard lock(mutex_);
    return colourDialogs_;
}

} // namespace orbo::sim
