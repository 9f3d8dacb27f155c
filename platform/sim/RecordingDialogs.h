#pragma once
// Dialogs for tests and scripted runs: every message box is recorded, and answered from a queue
// of scripted results (OK when the queue is empty).

#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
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
    std::optional<std::string> openFile(const FileDialogOptions& options) override;
    std::optional<std::string> saveFile(const FileDialogOptions& options) override;
    void aboutBox(const std::string& title, const std::string& text) override;
    std::optional<Rgb> chooseColour(Rgb initial) override;

    void queueAnswer(MessageBoxResult answer);
    // Runs while every later message box is open, as the events its nested loop delivers: a
    // close request, a show request from a second start.
    void whileShown(std::function<void(const std::string& text)> events);
    std::vector<RecordedMessage> messages() const;

    // The path the next file dialog returns; nothing scripted means the user cancels.
    void queueFile(std::optional<std::string> path);
    std::vector<FileDialogOptions> fileDialogs() const;
    std::vector<std::string> aboutBoxes() const;

    // The colour the next colour dialog returns; nothing scripted means the user cancels.
    void queueColour(std::optional<Rgb> colour);
    // The initial colour of each colour dialog shown.
    std::vector<Rgb> colourDialogs() const;

    void useLanguage(UiLanguage language) override { textsLanguage_ = language; }
    // The language the dialogs' own texts were last told to follow.
    std::optional<UiLanguage> textsLanguage() const { return textsLanguage_; }

private:
    mutable std::mutex mutex_;
    std::vector<RecordedMessage> messages_;
    std::deque<MessageBoxResult> answers_;
    std::function<void(const std::string&)> whileShown_;
    std::deque<std::optional<std::string>> files_;
    std::vector<FileDialogOptions> fileDialogs_;
    std::vector<std::string> aboutBoxes_;
    std::deque<std::optional<Rgb>> colours_;
    std::vector<Rgb> colourDialogs_;
    std::optional<UiLanguage> textsLanguage_;

    std::optional<std::string> nextFile(const FileDialogOptions& options);
};

} // namespace orbo::sim
