#include "app/ProgramEnd.h"

#include "app/AppTexts.h"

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
        why = MOUSE_ABSENT_ENGLISH;
        break;
    case EndReason::MouseRefused:
        why = MOUSE_NO_ACCESS_ENGLISH;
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
