#pragma once
// Sending feature reports to the mouse and reading its input reports. Sends and reads are silent:
// a send on a link with no open write collection, or one the device refuses, changes nothing
// but the buffer.

#include "device/DeviceLink.h"
#include "device/InputEvent.h"
#include "macros/MacroRecord.h" // ActionDown, ActionUp, MouseLeft, MouseRight, MouseMiddle

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>

namespace orbo {

namespace detail {
// Sends the buffer at the write collection's feature report length (at most the buffer); the
// caller holds its mutex.
void sendLocked(DeviceLink& link);
} // namespace detail

// Sends the buffer as it stands.
void SendFeatureReport(DeviceLink& link);

// Lets `write` put one command's bytes into the buffer and sends it, as one step for every other
// sender. `write` receives the whole 256-byte buffer and writes only its own bytes.
template <typename Write> void SendFeatureReport(DeviceLink& link, Write&& write) {
    std::lock_guard lock(link.featureReport.mutex);
    write(std::span<std::uint8_t, reportBufferSize>(link.featureReport.bytes));
    detail::sendLocked(link);
}

// One macro event as one report: a key (code below 240) through keyReportSlots, or a mouse
// button through mouseButtonMask. Actions other than ActionDown and ActionUp change no state.
void SendKeyOrButton(DeviceLink& link, std::uint8_t code, std::uint8_t action);

// The wait before each release; the player passes one that keeps to its macro's deadlines.
using ReleaseWait = std::function<void(std::chrono::milliseconds)>;

// Releases every button and then every key, each after a wait of 10 ms.
void ReleaseAll(DeviceLink& link, const ReleaseWait& wait);

// The consumer-control usage of a button function 21..30; 0 for any other function.
std::uint16_t ConsumerUsageOfFunction(int function);

void SendConsumer(DeviceLink& link, int function);

// Sent only when the write collection is open.
void SendDriverExit(DeviceLink& link);

// Blocks for one input report of the read collection, read at its input report length (at most
// the buffer). Returns the length read, or -1 when nothing could be read.
int ReadInputEvent(DeviceLink& link, InputEvent& event);

} // namespace orbo
