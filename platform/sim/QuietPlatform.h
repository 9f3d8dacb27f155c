#pragma once
// A whole platform for tests, as the program has one: every member is a double that records what
// it is asked and answers as it does when nothing is scripted, and no member is ever missing. A
// test puts its own double in place of each member whose calls it looks at; the others stay quiet.

#include "platform/Platform.h"
#include "platform/ProgramProfiles.h"
#include "platform/ThreadPriority.h"
#include "platform/sim/CountingCapture.h"
#include "platform/sim/CountingRepaint.h"
#include "platform/sim/FakeImages.h"
#include "platform/sim/MemoryProfileFiles.h"
#include "platform/sim/RecordingDesktop.h"
#include "platform/sim/RecordingDialogs.h"
#include "platform/sim/RecordingPopups.h"
#include "platform/sim/RecordingShell.h"
#include "platform/sim/RecordingSystemSettings.h"
#include "platform/sim/RecordingWindow.h"
#include "platform/sim/SimulatedMouse.h"

namespace orbo::sim {

// Worker threads stay at the priority they were started with.
class UnchangedPriority : public ThreadPriority {
public:
    void raiseCurrentThread() override {}
    std::string status() override { return "not raised"; }
};

// No program's window ever comes to the front.
class NoProgramProfiles : public ProgramProfiles {
public:
    void applied() override {}
    void showDialog() override {}
};

// The quiet members, built before the platform that points at them.
struct QuietMembers {
    MemoryProfileFiles quietFiles;
    RecordingDialogs quietDialogs;
    FakeImages quietImages;
    SimulatedMouse noMouse{std::vector<SimNode>{}};
    RecordingSystemSettings quietSettings;
    CountingRepaint quietRepaint;
    RecordingShell quietShell;
    UnchangedPriority quietPriority;
    RecordingWindow quietWindow;
    RecordingTray quietTray;
    RecordingMenus quietMenus;
    ScriptedPower quietPower;
    ScriptedInstance quietInstance;
    RecordingPopups quietPopups;
    CountingCapture quietKeyboard;
    NoProgramProfiles quietPrograms;
};

class QuietPlatform : private QuietMembers, public Platform {
public:
    QuietPlatform();
    // A copy would point at the other's members.
    QuietPlatform(const QuietPlatform&) = delete;
    QuietPlatform& operator=(const QuietPlatform&) = delete;
};

} // namespace orbo::sim
