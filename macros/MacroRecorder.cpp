#include "macros/MacroRecorder.h"

#include "base/Utf16.h"
#include "macros/KeyNames.h"
#include "macros/MacroName.h"
#include "platform/KeyboardCapture.h"
#include "platform/ListControls.h"

#include <algorithm>
#include <utility>

namespace orbo {
namespace {

bool isKeyMessage(std::uint32_t message) {
    return message == KEY_DOWN || message == KEY_UP || message == SYS_KEY_DOWN ||
           message == SYS_KEY_UP;
}

bool isDown(std::uint32_t message) {
    return message == KEY_DOWN || message == SYS_KEY_DOWN;
}

} // namespace

MacroRecorder::MacroRecorder(MacroRecorderParts parts) : parts_(std::move(parts)) {
    if (parts_.capture == nullptr)
        return;
    parts_.capture->setKeyFilter([this](std::uint32_t message, std::uint32_t virtualKey) {
        return filterKey(message, virtualKey);
    });
    parts_.capture->setWindowAway([this] { stopIfRecording(); });
}

void MacroRecorder::startRecording(int slot, std::string_view name) {
    parts_.recording = true;
    heldKeys_.fill(0);
    heldKeyCount_ = 0;
    // captured_ is still true if a recording is started over a running one, and the keyboard is
    // then not captured twice. A refusal does not stop the recording.
    if (!captured_ && parts_.capture) {
        captured_ = parts_.capture->capture();
        if (!captured_ && !refusalShown_) {
            refusalShown_ = true;
            if (parts_.captureRefused)
                parts_.captureRefused();
        }
    }
    recordingSlot_ = slot;
    parts_.counters = {};
    recordedEventCount_ = 0;
    const std::u16string units = fitMacroName(utf8ToUtf16(name));
    // Clearing wipes the name and leaves a repeat count of 0, below the minimum of 1, so both are
    // set again in the same edit.
    parts_.macros.edit(static_cast<std::size_t>(slot), [&](MacroRecord& record) {
        clearRecord(record);
        setMacroName(record, units);
        record.mode = MacroModeOnce;
        record.repeatCount.set(1);
    });
    parts_.macros.setSelectedMacro(slot);
    const RecorderControls controls = parts_.controls ? parts_.controls() : RecorderControls{};
    if (controls.repeatBox) {
        controls.repeatBox->setText("1");
        controls.repeatBox->setEnabled(false);
    }
    if (controls.eventList)
        clearLines(*controls.eventList);
}

// Call this only while recording: it writes the event count into recordingSlot_ unconditionally,
// and after the table was reloaded that slot may hold another macro. stopIfRecording() makes that
// check. At most 216 events are recorded, so the mask loses nothing.
void MacroRecorder::stopRecording() {
    parts_.recording = false;
    parts_.macros.edit(static_cast<std::size_t>(recordingSlot_), [&](MacroRecord& record) {
        record.eventCount = static_cast<std::uint8_t>(recordedEventCount_ & 0xFF);
    });
    if (captured_ && parts_.capture)
        parts_.capture->release();
    captured_ = false;
}

void MacroRecorder::stopIfRecording() {
    if (!parts_.recording)
        return;
    stopRecording();
    const RecorderControls controls = parts_.controls ? parts_.controls() : RecorderControls{};
    if (controls.repaint)
        controls.repaint();
}

bool MacroRecorder::filterKey(std::uint32_t message, std::uint32_t virtualKey) {
    // Tested before record() is reached, so Pause never becomes an event.
    if (parts_.recording && isKeyMessage(message) && virtualKey == VK_PAUSE) {
        if (isDown(message))
            stopIfRecording();
        return true;
    }
    if (parts_.recording && isKeyMessage(message))
        record(message, virtualKey);
    // While recording, Enter and Escape are keys of the macro, not commands of the page. Outside
    // a recording they reach the page's boxes, where Enter adds a macro or applies the count;
    // this window has no default button for them to close it by.
    if (parts_.recording && message == KEY_DOWN &&
        (virtualKey == VK_ESCAPE || virtualKey == VK_ENTER))
        return true;
    return virtualKey == VK_F10;
}

void MacroRecorder::record(std::uint32_t message, std::uint32_t virtualKey) {
    // A held key repeats its key-down; only the first one counts.
    if (message == previousMessage_ && virtualKey == previousKey_)
        return;
    if (recordedEventCount_ < MaxRecordedEvents) {
        const bool down = isDown(message);
        // A release is recorded only for a key held here, so releases cannot outnumber presses:
        // 108 presses leave room for their 108 releases within the 216 events.
        if (down && parts_.counters.downLineCount >= MaxRecordedKeyDowns)
            return;
        const auto key = static_cast<std::uint8_t>(virtualKey & 0xFF);
        // A key beyond the ninth held at once is not recorded, and so neither is its release.
        if (down ? !holdKey(key) : !releaseKey(key))
            return;
        const std::size_t k = recordedEventCount_;
        // Measured for the first event too, where the value is unused but sets the starting time
        // for the next. Refused keys return above, so the pause runs between recorded events.
        const std::uint16_t pause = elapsedSinceLastEvent();
        parts_.macros.edit(static_cast<std::size_t>(recordingSlot_), [&](MacroRecord& record) {
            record.events[k] = {toCode(key), down ? ActionDown : ActionUp};
            // A pause belongs to the event before it. Events at 1000, 1080 and 1200 ms give delays
            // 80 and 120, and the last keeps the placeholder 30 until another follows.
            if (k > 0) {
                record.delays[k - 1].set(pause);
                record.delays[k].set(InsertedEventDelay);
            }
        });
        // Has to stay outside the edit above, because it takes a snapshot and the table's mutex is
        // not recursive.
        showEvent(k);
        ++recordedEventCount_;
    }
    previousMessage_ = message;
    previousKey_ = virtualKey;
}

bool MacroRecorder::holdKey(std::uint8_t virtualKey) {
    if (heldKeyCount_ == HeldKeyCapacity)
        return false;
    heldKeys_[heldKeyCount_++] = virtualKey;
    return true;
}

// A key pressed before the recording began is not found, so its release is dropped. Releasing 66
// from 65, 66, 67 leaves 65, 67 and a zeroed third place.
bool MacroRecorder::releaseKey(std::uint8_t virtualKey) {
    const auto end = heldKeys_.begin() + static_cast<std::ptrdiff_t>(heldKeyCount_);
    const auto found = std::find(heldKeys_.begin(), end, virtualKey);
    if (found == end)
        return false;
    std::copy(found + 1, end, found);
    heldKeys_[--heldKeyCount_] = 0;
    return true;
}

void MacroRecorder::showEvent(std::size_t k) {
    const RecorderControls controls = parts_.controls ? parts_.controls() : RecorderControls{};
    const MacroRecord record = parts_.macros.snapshot(static_cast<std::size_t>(recordingSlot_));
    if (controls.eventList && controls.repeatBox) {
        EventListView view{*controls.eventList, *controls.repeatBox, parts_.counters,
                           controls.repaint};
        appendEventLines(view, record, k, {.recording = true});
        return;
    }
    // The page is not showing: the key-downs still count against the limit.
    if (record.events[k].action == ActionDown)
        ++parts_.counters.downLineCount;
    else
        ++parts_.counters.upLineCount;
}

std::uint16_t MacroRecorder::elapsedSinceLastEvent() {
    const std::uint32_t now = parts_.clock.millisecondsSinceMidnightUtc();
    // Widened to signed 64 bits so that passing midnight gives a negative number instead of
    // wrapping: from 86,399,900 to 50 is -86,399,850, and adding a day makes 150 ms.
    std::int64_t d = static_cast<std::int64_t>(now) - previousEventTime_;
    previousEventTime_ = now;
    if (d < 0)
        d += MillisecondsPerDay;
    return static_cast<std::uint16_t>(std::min<std::int64_t>(d, 65535));
}

} // namespace orbo
