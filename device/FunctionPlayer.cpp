#include "device/FunctionPlayer.h"

#include "app/AppState.h"
#include "config/ConfigurationActions.h"
#include "device/ButtonFunctions.h"
#include "device/ReportTransport.h"
#include "platform/Platform.h"
#include "platform/Shell.h"

#include <algorithm>

namespace orbo {

namespace {

std::uint32_t roundsOf(const MacroRecord& macro) {
    if (macro.mode & MacroModeHold)
        return holdMacroRounds;
    return macro.mode != 0 ? macro.repeatCount.get() : 1;
}

} // namespace

void FunctionPlayer::run() {
    HandOver& handOver = state_.handOver;
    while (const auto press = handOver.waitForPress()) {
        carryOut(*press);
        handOver.finishPress();
    }
}

void FunctionPlayer::carryOut(HandedPress press) {
    const auto slot = buttonSlotOfCode(press.code);
    if (!slot)
        return;
    // The level a program profile's DPI button picks lives in the mouse only: the window's
    // profile, and its configuration's file, belong to another configuration.
    if (state_.dpiButton[*slot] && state_.programProfile.config == 0)
        followDeviceDpiLevel(state_, *platform_.files, *platform_.repaint, press.state);
    const int function = playedFunction(state_, *slot);
    if (function >= firstConsumerFunction && function <= lastConsumerFunction) {
        SendConsumer(state_.deviceLink, function);
    } else if (function == calculatorFunction || function == commandShellFunction) {
        platform_.shell->launchProgram(function == calculatorFunction
                                           ? SystemProgram::calculator
                                           : SystemProgram::commandShell);
    } else if (const auto macro = macroOfFunction(state_, function)) {
        // Constant macros play one round whatever their mode byte says.
        play(*macro, function >= firstUserMacroFunction ? roundsOf(*macro) : 1);
    }
}

void FunctionPlayer::play(const MacroRecord& macro, std::uint32_t rounds) {
    HandOver& handOver = state_.handOver;
    DeviceLink& link = state_.deviceLink;
    auto deadline = clock_.now(); // of the next event; the first goes out at once
    bool open = true;
    // After a close the waits return at once, but every round still ends with ReleaseAll so no
    // key or button is left held in the host. Each send follows its wait at once, so the end of a
    // wait is when the next event goes out.
    const auto wait = [&](std::chrono::milliseconds length) {
        deadline += length;
        open = open && clock_.sleepUntil(handOver, deadline);
        const auto woke = clock_.now();
        if (woke - deadline > stallTolerance)
            deadline = woke;
    };
    for (std::uint32_t round = 0; round < rounds && open; ++round) {
        for (std::size_t k = 0; k < macro.eventCount && open; ++k) {
            const MacroEvent event = macroEvent(macro, k);
            SendKeyOrButton(link, event.code, event.action);
            wait(std::max<std::chrono::milliseconds>(std::chrono::milliseconds(event.delayAfter),
                                                     shortestEventWait));
        }
        ReleaseAll(link, wait);
        if (handOver.stopRequested())
            break;
    }
}

} // namespace orbo
