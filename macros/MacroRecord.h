#pragma once
// One macro as the fixed block that the macro files spell byte by byte, so the layout is binding,
// including the bytes that carry no meaning.

#include <array>
#include <cstddef>
#include <cstdint>

namespace orbo {

// A little-endian 16-bit number at any offset: the record puts one at an odd offset, so a plain
// uint16_t member would move it.
struct Le16 {
    std::array<std::uint8_t, 2> bytes{};

    constexpr std::uint16_t get() const {
        return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    }
    constexpr void set(std::uint16_t value) {
        bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[1] = static_cast<std::uint8_t>(value >> 8);
    }

    friend bool operator==(const Le16&, const Le16&) = default;
};

// Bits of MacroRecord::mode; 0 plays once.
inline constexpr std::uint8_t MacroModeOnce = 0;
inline constexpr std::uint8_t MacroModeRepeatCount = 1;
inline constexpr std::uint8_t MacroModeHold = 2;

// MacroEvent::action values; any other value is kept and passed on as it is.
inline constexpr std::uint8_t ActionDown = 1;
inline constexpr std::uint8_t ActionUp = 2;

// Codes of the mouse buttons; 4 to 231 are keyboard usage ids.
inline constexpr std::uint8_t MouseLeft = 240;
inline constexpr std::uint8_t MouseRight = 241;
inline constexpr std::uint8_t MouseMiddle = 242;

inline constexpr std::size_t MacroEventSlots = 255;
// One entry fewer than the record holds: the editor never fills the last one.
inline constexpr std::size_t MacroEditableEvents = 254;
inline constexpr std::size_t MacroNameUnits = 19;
inline constexpr std::uint16_t InsertedEventDelay = 30;

struct MacroEventEntry {
    std::uint8_t code = 0;
    std::uint8_t action = 0;

    friend bool operator==(const MacroEventEntry&, const MacroEventEntry&) = default;
};

struct MacroRecord {
    std::array<std::uint8_t, 40> name{}; // UTF-16LE, zero-terminated
    std::uint8_t mode = 0;
    Le16 repeatCount;
    std::uint8_t eventCount = 0;
    std::array<MacroEventEntry, MacroEventSlots> events{};
    std::array<Le16, MacroEventSlots> delays{};

    friend bool operator==(const MacroRecord&, const MacroRecord&) = default;
};

static_assert(sizeof(MacroRecord) == 1064);
static_assert(offsetof(MacroRecord, name) == 0);
static_assert(offsetof(MacroRecord, mode) == 40);
static_assert(offsetof(MacroRecord, repeatCount) == 41);
static_assert(offsetof(MacroRecord, eventCount) == 43);
static_assert(offsetof(MacroRecord, events) == 44);
static_assert(offsetof(MacroRecord, delays) == 554);

// Entry k of a record as one step.
struct MacroEvent {
    std::uint8_t code = 0;
    std::uint8_t action = 0;
    std::uint16_t delayAfter = 0;

    friend bool operator==(const MacroEvent&, const MacroEvent&) = default;
};

MacroEvent macroEvent(const MacroRecord& record, std::size_t k);

// All 1064 bytes zero, as a recording starts.
void clearRecord(MacroRecord& record);

// mode 0, repeat count 1, no events; the name and the event entries stay.
void setEmptyHeader(MacroRecord& record);

// Refused (false, nothing changed) once the record holds 254 events, or when position lies
// outside the event table.
bool insertEvent(MacroRecord& record, std::size_t position, std::uint8_t code, std::uint8_t action);

void deleteEvent(MacroRecord& record, std::size_t k);

// Negative values and events outside the table are ignored.
void setDelayAfter(MacroRecord& record, std::size_t k, long long value);

// Returns the stored count, clamped to 1..65535.
std::uint16_t setRepeatCount(MacroRecord& record, long long n);

// Each toggle turns the other mode off.
void toggleRepeatMode(MacroRecord& record);
void toggleHoldMode(MacroRecord& record);

} // namespace orbo
