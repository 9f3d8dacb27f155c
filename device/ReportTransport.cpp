/*
 * Builds command reports in the link's one shared feature buffer and sends them, and reads input
 * reports by a separate path. A sender takes the buffer's mutex, writes its command's bytes and
 * hands over to detail::sendLocked, which does nothing unless the link has an open write handle.
 * The key slots and the button mask are changed under that same mutex, so a report carries the
 * state as of its own change. Reading uses the other handle and takes no lock here, so a blocked
 * read holds up no send.
 */
#include "device/ReportTransport.h"

#include "device/ButtonFunctions.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace orbo {

namespace {

constexpr std::chrono::milliseconds releaseGap{10};
constexpr int consumerFunctionCount = lastConsumerFunction - firstConsumerFunction + 1;

// A device may declare a report longer than the buffer; then the buffer's 256 bytes are what is
// sent or read, never anything past it.
std::size_t clampedLength(std::uint16_t declared) {
    return std::min<std::size_t>(declared, reportBufferSize);
}

void writeHeader(std::span<std::uint8_t, reportBufferSize> bytes, std::uint8_t command) {
    bytes[0] = FEATURE_REPORT_ID;
    bytes[1] = command;
}

void writeKeyReport(DeviceLink& link, std::span<std::uint8_t, reportBufferSize> bytes) {
    writeHeader(bytes, CMD_KEYBOARD);
    // Six slots fill bytes 2 to 7, behind the report ID and the command.
    std::copy(link.keyReportSlots.begin(), link.keyReportSlots.end(), bytes.begin() + 2);
}

void writeButtonReport(DeviceLink& link, std::span<std::uint8_t, reportBufferSize> bytes) {
    writeHeader(bytes, CMD_MOUSE_BUTTONS);
    bytes[3] = link.mouseButtonMask;
}

void applyKey(std::array<std::uint8_t, 6>& slots, std::uint8_t code, std::uint8_t action) {
    if (action == ActionDown) {
        // A slot of 0 is free. With all six taken, the new key is dropped and the slots stay as
        // they are.
        const auto empty = std::find(slots.begin(), slots.end(), 0);
        if (empty != slots.end())
            *empty = code;
    } else if (action == ActionUp) {
        // Moves the later keys up one slot so that no gap stays: releasing 5 from {4, 5, 6, 0, 0,
        // 0} leaves {4, 6, 0, 0, 0, 0}.
        const auto held = std::find(slots.begin(), slots.end(), code);
        if (held != slots.end())
            std::copy(held + 1, slots.end(), held);
        slots.back() = 0;
    }
}

std::uint8_t buttonBit(std::uint8_t code) {
    switch (code) {
    case MouseLeft:
        return 0x01;
    case MouseRight:
        return 0x02;
    case MouseMiddle:
        return 0x04;
    default:
        // With no bit for the code the mask stays as it is, though the report still goes out.
        return 0;
    }
}

} // namespace

void detail::sendLocked(DeviceLink& link) {
    HidAccess* hid = link.hid.load(std::memory_order_acquire);
    const HidHandle handle = link.writeHandle.load(std::memory_order_acquire);
    if (hid == nullptr || handle == noHidHandle)
        return;
    const auto& bytes = link.featureReport.bytes;
    hid->sendFeatureReport(
        handle, std::span(bytes.data(), clampedLength(link.writeCaps.featureReportLength)));
}

void SendFeatureReport(DeviceLink& link) {
    SendFeatureReport(link, [](auto) {});
}

void SendKeyOrButton(DeviceLink& link, std::uint8_t code, std::uint8_t action) {
    SendFeatureReport(link, [&](auto bytes) {
        if (code < MouseLeft) {
            applyKey(link.keyReportSlots, code, action);
            writeKeyReport(link, bytes);
            return;
        }
        const std::uint8_t bit = buttonBit(code);
        // A set bit means released: from 0x07, left down gives 0x06 and left up gives 0x07 again.
        if (action == ActionDown)
            link.mouseButtonMask &= static_cast<std::uint8_t>(~bit);
        else if (action == ActionUp)
            link.mouseButtonMask |= bit;
        writeButtonReport(link, bytes);
    });
}

void ReleaseAll(DeviceLink& link, const ReleaseWait& wait) {
    // The wait runs before the mutex is taken, so other senders can use the buffer during the gap.
    wait(releaseGap);
    SendFeatureReport(link, [&](auto bytes) {
        link.mouseButtonMask |= 0x07;
        writeButtonReport(link, bytes);
    });
    wait(releaseGap);
    SendFeatureReport(link, [&](auto bytes) {
        link.keyReportSlots.fill(0);
        writeKeyReport(link, bytes);
    });
}

std::uint16_t ConsumerUsageOfFunction(int function) {
    static constexpr std::array<std::uint16_t, consumerFunctionCount> usages{
        0x0223, // 21 AC Home
        0x0183, // 22 AL Consumer Control Configuration
        0x018A, // 23 AL Email Reader
        0x00E9, // 24 Volume Increment
        0x00EA, // 25 Volume Decrement
        0x00B6, // 26 Scan Previous Track
        0x00B5, // 27 Scan Next Track
        0x00E2, // 28 Mute
        0x00CD, // 29 Play/Pause
        0x0192, // 30 AL Calculator
    };
    if (function < firstConsumerFunction || function > lastConsumerFunction)
        return 0;
    return usages[static_cast<std::size_t>(function - firstConsumerFunction)];
}

void SendConsumer(DeviceLink& link, int function) {
    const std::uint16_t usage = ConsumerUsageOfFunction(function);
    // Byte 0 is left alone: it holds the report ID from the buffer's first day on.
    SendFeatureReport(link, [&](auto bytes) {
        bytes[1] = CMD_CONSUMER;
        // High byte first: function 22 has usage 0x0183, sent as 0x01, 0x83. A function outside
        // the table sends usage 0.
        bytes[2] = static_cast<std::uint8_t>(usage >> 8);
        bytes[3] = static_cast<std::uint8_t>(usage & 0xFF);
    });
}

void SendDriverExit(DeviceLink& link) {
    std::lock_guard lock(link.featureReport.mutex);
    auto& bytes = link.featureReport.bytes;
    bytes[0] = FEATURE_REPORT_ID;
    bytes[1] = CMD_DRIVER_EXIT;
    // Clears what an earlier command left here, so that its values don't go out with this one.
    bytes[2] = 0;
    bytes[3] = 0;
    if (link.writeHandle.load() != noHidHandle)
        detail::sendLocked(link);
}

int ReadInputEvent(DeviceLink& link, InputEvent& event) {
    HidAccess* hid = link.hid.load(std::memory_order_acquire);
    const HidHandle handle = link.readHandle.load(std::memory_order_acquire);
    if (hid == nullptr || handle == noHidHandle)
        return -1;
    const std::size_t length = clampedLength(link.readCaps.inputReportLength);
    // A collection that declares no input report counts as unreadable, and no read of zero bytes
    // is tried.
    if (length == 0)
        return -1;
    return hid->readInputReport(handle, std::span(event.bytes.data(), length));
}

} // namespace orbo
