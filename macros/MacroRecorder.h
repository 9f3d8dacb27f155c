#pragma once
// Records the keys the user presses into one user macro, with the measured pause between them.
// The key filter sees every key message of the main window and its controls before they are
// handled; while a recording runs the keyboard capture brings every key of the desktop there.

#include "macros/EventList.h"
#include "macros/MacroSet.h"
#include "macros/TimeOfDayClock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace orbo {

class KeyboardCapture;
class ListBox;
class EditBox;

// Key message kinds, as the key filter and the keyboard capture name them.
enum KeyMessage : std::uint32_t {
    KEY_DOWN = 256,
    KEY_UP = 257,
    SYS_KEY_DOWN = 260,
    SYS_KEY_UP = 261,
};

inline constexpr std::uint8_t VK_ENTER = 13;
inline constexpr std::uint8_t VK_ESCAPE = 27;
inline constexpr std::uint8_t VK_F10 = 121;
inline constexpr std::uint8_t VK_PAUSE = 19;

inline constexpr std::size_t MaxRecordedEvents = 216;
inline constexpr std::int32_t MaxRecordedKeyDowns = 108;
inline constexpr std::size_t HeldKeyCapacity = 9;

// The macro page's event list and repeat box while their windows exist; null otherwise.
struct RecorderControls {
    ListBox* eventList = nullptr;
    EditBox* repeatBox = nullptr;
    std::function<void()> repaint;
};

struct MacroRecorderParts {
    MacroSet& macros;
    EventListCounters& counters;
    bool& recording; // the flag the page, the editor and the painter read
    const TimeOfDayClock& clock;
    KeyboardCapture* capture = nullptr; // null: only the keys that reach the window
    std::function<RecorderControls()> controls;
    // Called at the first recording whose capture the system refuses, and never again.
    std::function<void()> captureRefused;
};

// Given a keyboard capture, the recorder is its key filter and stops when the window goes away,
// so it stays where it was made.
class MacroRecorder {
public:
    explicit MacroRecorder(MacroRecorderParts parts);
    MacroRecorder(const MacroRecorder&) = delete;
    MacroRecorder& operator=(const MacroRecorder&) = delete;

    // slot is the macro list's selected item (0 when none is) and name its text.
    void startRecording(int slot, std::string_view name);
    void stopRecording();
    // For the window going away (hidden, minimised, device lost, exit): the capture never
    // outlives the recording. The page's controls are repainted, so the button says "Record".
    void stopIfRecording();

    // True when the message is swallowed: every F10 message, and while recording the Escape and
    // Enter key-downs and Pause, which ends the recording as Stop does and is not recorded: every
    // other key is the macro's, so without it the keyboard alone could never stop.
    bool filterKey(std::uint32_t message, std::uint32_t virtualKey);

    // Milliseconds since the previous call, at most 65535; measured across midnight.
    std::uint16_t elapsedSinceLastEvent();

    bool recording() const { return parts_.recording; }
    int recordingSlot() const { return recordingSlot_; }
    std::size_t recordedEventCount() const { return recordedEventCount_; }
    std::size_t heldKeyCount() const { return heldKeyCount_; }

private:
    void record(std::uint32_t message, std::uint32_t virtualKey);
    bool holdKey(std::uint8_t virtualKey);
    bool releaseKey(std::uint8_t virtualKey);
    void showEvent(std::size_t k);

    MacroRecorderParts parts_;
    int recordingSlot_ = 0;
    std::size_t recordedEventCount_ = 0;
    std::array<std::uint8_t, HeldKeyCapacity> heldKeys_{};
    std::size_t heldKeyCount_ = 0;
    std::uint32_t previousMessage_ = 0;
    std::uint32_t previousKey_ = 0;
    bool captured_ = false;
    bool refusalShown_ = false;
    std::uint32_t previousEventTime_ = 0;
};

} // namespace orbo
