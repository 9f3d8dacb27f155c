#include "app/ProgramEnd.h"

#include "app/AppTexts.h"
#include "device/DeviceLink.h"

#include <cstdio>

namespace orbo {

int exitStatus(EndReason reason) {
    switch (reason) {
    case EndReason::Exit:
    case EndReason::CloseRequest:
    case EndReason::Unplugged:
    case EndReason::AlreadyRunning:
    case EndReason::AlreadyRunningHidden:
    case EndReason::NotPluggedIn:
        return 0;
    case EndReason::MouseAbsent:
    case EndReason::MouseRefused:
    case EndReason::SkinFileMissing:
    case EndReason::SkinFileUnreadable:
    case EndReason::NoDisplay:
    case EndReason::UserFolderUnsafe:
        break;
    }
    return 1;
}

namespace {

std::string hex4(std::uint16_t id) {
    char text[5];
    std::snprintf(text, sizeof text, "%04x", id);
    return text;
}

// What a user who starts the program for the first time needs when it finds no mouse: what it
// looked for, how to see what it can reach, the rule that gives access, and the way to try it
// without the mouse.
std::string mouseAbsentHelp() {
    return "ORBO_GMouse: looked for a HID device with vendor id " + hex4(mouseVendorId) +
           " and product id " + hex4(mouseProductIdFirst) + " or " + hex4(mouseProductIdSecond) +
           ", and found none\n"
           "ORBO_GMouse: \"ORBO_GMouse --list-devices\" shows the HID device nodes and which of "
           "them this user may open\n"
           "ORBO_GMouse: the device rule must be installed for this user to open the mouse (the "
           "package puts it in place itself; from the source tree: \"sudo cp "
           "data/70-orbo-gmouse.rules /etc/udev/rules.d/ && sudo udevadm control --reload && sudo "
           "udevadm trigger\"), then plug the mouse in again\n"
           "ORBO_GMouse: \"ORBO_GMouse --simulate\" tries the program without the mouse";
}

} // namespace

std::string endLine(const ProgramEnd& end) {
    std::string why;
    switch (end.reason) {
    case EndReason::Exit:
        return {};
    case EndReason::CloseRequest:
        why = "asked to end (a termination signal)";
        break;
    case EndReason::Unplugged:
        why = "the mouse was unplugged";
        break;
    case EndReason::AlreadyRunning:
        why = "already running; that instance shows its window";
        break;
    case EndReason::AlreadyRunningHidden:
        why = "already running; -HIDE leaves its window as it is";
        break;
    case EndReason::NotPluggedIn:
        why = "the mouse is not plugged in; --if-present starts nothing";
        break;
    case EndReason::MouseAbsent:
        return "ORBO_GMouse: " + std::string(MOUSE_ABSENT.in(UiLanguage::English)) + "\n" +
               mouseAbsentHelp();
    case EndReason::MouseRefused:
        why = MOUSE_NO_ACCESS.in(UiLanguage::English);
        break;
    case EndReason::SkinFileMissing:
        why = "the skin file " + end.detail + " is missing";
        break;
    case EndReason::SkinFileUnreadable:
        why = "the skin file " + end.detail;
        break;
    case EndReason::NoDisplay:
        why = "no display to open the window on: " + end.detail;
        break;
    case EndReason::UserFolderUnsafe:
        why = end.detail;
        break;
    }
    return "ORBO_GMouse: " + why;
}

} // namespace orbo
