#include "device/InputListener.h"

#include "app/AppState.h"
#include "device/ButtonFunctions.h"
#include "device/InputEvent.h"
#include "device/ReportTransport.h"

#include <chrono>
#include <thread>

namespace orbo {

namespace {

// A read that fails on an open collection is retried after this pause, never in a busy loop.
constexpr auto failedReadPause = std::chrono::milliseconds(2);

} // namespace

void InputListener::run() {
    DeviceLink& link = state_.deviceLink;
    InputEvent event;
    while (true) {
        // Taken before looking at stopping_, so a stop or a link that opens after this point
        // always ends the wait below.
        const auto linkChanges = link.readLinkChanges.load();
        if (stopping_)
            return;
        if (ReadInputEvent(link, event) >= 0) {
            handle(event);
        } else if (link.readHandle == noHidHandle) {
            link.readLinkChanges.wait(linkChanges);
        } else {
            std::this_thread::sleep_for(failedReadPause);
        }
    }
}

void InputListener::stop() {
    DeviceLink& link = state_.deviceLink;
    stopping_ = true;
    link.readLinkChanges.fetch_add(1);
    link.readLinkChanges.notify_all();
    HidAccess* hid = link.hid;
    const HidHandle handle = link.readHandle;
    if (hid != nullptr && handle != noHidHandle)
        hid->close(handle);
}

void InputListener::handle(const InputEvent& event) {
    if (event.reportId() != INPUT_REPORT_ID)
        return;
    HandOver& handOver = state_.handOver;
    const std::uint8_t code = event.code();
    if (code <= INPUT_BUTTON_CODE_BASE) {
        handOver.requestStop();
        return;
    }
    // The Hold test is made on the macro of the button named in the report, not on the one that
    // plays: pressing a second Hold button leaves the macro that plays alone.
    const bool hold = isHoldMacroButton(state_, code);
    if (!event.released()) {
        if (!handOver.offerPress({code, event.state()}) && !hold)
            handOver.requestStop();
    } else if (hold) {
        handOver.requestStop();
    }
}

} // namespace orbo
