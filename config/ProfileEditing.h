#pragma once
// The edits the pages make to the current profile. Each keeps the profile's invariants: some slot
// holds the primary click, the active DPI level is enabled, some cycle colour is enabled. None
// touches the file or the mouse. An argument outside its range (a slot, level or colour that does
// not exist) leaves the profile unchanged.

#include "config/Profile.h"

#include <cstdint>

namespace orbo {

void assignButtonFunction(Profile& profile, int slot, std::int32_t code);
bool isOnlyPrimaryClick(const Profile& profile, int slot);

// Buttons name user macros by their slot. After user macro `deleted` left the set and the later
// ones moved down a slot, every button still plays the macro it played, and a button that played
// the deleted one gets its function in `reset`, the profile a reset would give.
void followDeletedMacro(Profile& profile, int deleted, const Profile& reset);

void toggleDpiLevel(Profile& profile, int level);
void selectDpiLevel(Profile& profile, int level);
void setDpiStep(Profile& profile, int level, int step);
void setDpiColourFromRgb(Profile& profile, int level, std::uint8_t red, std::uint8_t green,
                         std::uint8_t blue);

void setWheelStatus(Profile& profile, int status);
void setPointerSpeed(Profile& profile, int speed);
void setWheelSpeed(Profile& profile, int speed);
void setUsbSpeed(Profile& profile, int speed);

// The slider maps its width onto 0..300 ms.
void setFireIntervalFromSlider(Profile& profile, int clickX, int sliderX, int sliderWidth);
void stepFireInterval(Profile& profile, int step);

void toggleCycleColour(Profile& profile, int colour);
void setLedMode(Profile& profile, int mode);
void setLedCycleTime(Profile& profile, int time);

} // namespace orbo
