/*
 * Turns a page snapshot into the list of controls that assistive technology is given.
 * accessibleControls walks the groups from focusGroups in order and hands each to a Builder, which
 * makes one control per stop, or a single spin box for a whole speed row. The add functions choose
 * role, name and state by layer and entry id; push then fills in rectangle, pressed and focused
 * and appends to both result lists. Since the keyboard's groups are the source, a control left out
 * of them is left out here too.
 */
#include "ui/pages/PageAccess.h"

#include "macros/MacroRecord.h"
#include "ui/pages/PagePainter.h"
#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/ColourEntries.h"
#include "ui/skin/MainEntries.h"

#include <algorithm>

namespace orbo {
namespace {

// Words the skin draws as pictures rather than texts, and what tells apart the buttons that share
// a name.
struct Words {
    const char* minimise;
    const char* hide;
    const char* level;
    const char* on;
    const char* colour;
    std::array<const char*, kCycleColours> colours;
    std::array<const char*, 3> channels; // red, green, blue
    const char* saveProfile;
    const char* applyProfile;
    const char* saveMacros;
    const char* applyMacros;
};

// English first, then the second language. The initialisers are positional and mostly plain
// strings, so two swapped lines would still compile and give buttons each other's words.
const LanguagePair<Words> WORDS{{"Minimise",
                                 "Hide",
                                 "Level",
                                 "on",
                                 "colour",
                                 {"Yellow", "Blue", "Pink", "Green", "Red", "Cyan", "White"},
                                 {"red", "green", "blue"},
                                 "Save this profile's settings",
                                 "Send this profile's settings to the mouse",
                                 "Save the macros to a .dat file",
                                 "Store the repeat count and save the macros"},
                                {"最小化",
                                 "隠す",
                                 "レベル",
                                 "有効",
                                 "色",
                                 {"黄", "青", "ピンク", "緑", "赤", "シアン", "白"},
                                 {"赤", "緑", "青"},
                                 "このプロファイルの設定を保存",
                                 "このプロファイルの設定をマウスに送る",
                                 "マクロを .dat ファイルに保存",
                                 "リピート回数を確定してマクロを保存"}};

class Builder {
public:
    explicit Builder(const PageSnapshot& page) : page_(page), words_(WORDS.in(page.uiLanguage)) {}

    void add(const FocusGroup& group) {
        const FocusStop first = group.stops.front();
        if (first.layer == FocusLayer::Advanced && isSpeedRow(first.id)) {
            addSpeedRow(group);
            return;
        }
        for (FocusStop stop : group.stops)
            addStop(stop);
    }

    // Two parallel lists: push appends to both, so controls[i] stands for stops[i]. PageNavigator
    // relies on this when an action arrives by index.
    AccessibleControls result;

private:
    const std::string& text(FocusLayer layer, int id) const {
        return layoutOf(page_.skin, layer)[id].text;
    }
    std::string level(int i) const { return std::string(words_.level) + " " + std::to_string(i + 1); }
    // The swatch's colour as drawn, channel by channel.
    std::string colourWords(int level) const {
        // The lowest byte is read as red, the next as green, the third as blue. A swatch of
        // 0x804020 gives "red 32, green 64, blue 128" in English.
        const std::uint32_t swatch = dpiSwatch(page_.profile, level);
        std::string words;
        for (int k = 0; k < 3; ++k)
            words += std::string(k > 0 ? ", " : "") + words_.channels[k] + " " +
                     std::to_string(swatch >> (8 * k) & 0xFF);
        return words;
    }
    bool focused(FocusStop stop) const {
        return page_.state.focus == stop;
    }

    // The pointer, wheel and USB speed rows, by their first cell.
    static bool isSpeedRow(int first) {
        using namespace advancedEntry;
        // A row is recognised by its first cell, so these groups must begin at exactly these ids,
        // as addAdvancedPage builds them.
        return first == POINTER_FIRST || first == WHEEL_SPEED_FIRST || first == USB_FIRST;
    }

    // The last step for each control, after the caller has set role, name and state. Child stops
    // get neither rectangle nor pressed state here, since their ids are ChildControl values and
    // not layout entries.
    void push(FocusStop stop, AccessControl control) {
        if (stop.layer != FocusLayer::Child) {
            control.rect = layoutOf(page_.skin, stop.layer)[stop.id].rect();
            const PageState& s = page_.state;
            // The hot id must come from the stop's own layer: trackPointer keeps all three current
            // whatever page shows, and equal numbers in two layers are different entries.
            const int hot = stop.layer == FocusLayer::Main       ? s.mainHotId
                            : stop.layer == FocusLayer::Advanced ? s.advHotId
                                                                 : s.colourHotId;
            control.pressed = s.mouseDown == 1 && hot == stop.id;
        }
        // A focus already set by the caller is kept: addSpeedRow sets it when the focus is on any
        // cell of the row, while this comparison sees the selected cell alone.
        control.focused = control.focused || focused(stop);
        result.controls.push_back(std::move(control));
        result.stops.push_back(stop);
    }

    void addSpeedRow(const FocusGroup& group) {
        using namespace advancedEntry;
        const int first = group.stops.front().id;
        const int title = first == POINTER_FIRST       ? POINTER_TITLE
                          : first == WHEEL_SPEED_FIRST ? WHEEL_SPEED_TITLE
                                                       : USB_TITLE;
        AccessControl spin;
        spin.role = AccessRole::SpinBox;
        spin.name = text(FocusLayer::Advanced, title);
        // Cells count from 0, the values read out from 1: with the third cell selected the value
        // is 3, and the maximum is the number of cells.
        spin.value = group.selected + 1;
        spin.minimum = 1;
        spin.maximum = static_cast<int>(group.stops.size());
        spin.focused = std::any_of(group.stops.begin(), group.stops.end(),
                                   [this](FocusStop s) { return focused(s); });
        const FocusStop selected = group.stops[group.selected];
        const Rect a = layoutOf(page_.skin, FocusLayer::Advanced)[group.stops.front().id].rect();
        const Rect b = layoutOf(page_.skin, FocusLayer::Advanced)[group.stops.back().id].rect();
        push(selected, spin);
        // Must follow push, which has just set the rectangle to the selected cell alone. The row
        // spans from the first cell's corner to the last one's far corner: cells at x 100 and 280,
        // each 20 wide, give a width of 200.
        result.controls.back().rect = {a.x, a.y, b.x + b.width - a.x, b.y + b.height - a.y};
    }

    void addStop(FocusStop stop) {
        switch (stop.layer) {
        case FocusLayer::Main:
            addMain(stop);
            break;
        case FocusLayer::Advanced:
            addAdvanced(stop);
            break;
        case FocusLayer::Colour:
            addColour(stop);
            break;
        case FocusLayer::Child:
            addChild(stop);
            break;
        }
    }

    // Starts with the layout's text as the name; the branches then replace or extend it where it
    // would not be enough. Entries that match no branch, such as IMPORT, keep that text and the
    // role AccessControl starts with.
    void addMain(FocusStop stop) {
        using namespace mainEntry;
        const int id = stop.id;
        const Profile& profile = page_.profile;
        AccessControl c;
        c.name = text(FocusLayer::Main, id);
        if (id >= TAB_MAIN && id <= TAB_COLOUR) {
            c.role = AccessRole::PageTab;
            // Relies on the tab ids following the order of SkinPage's values.
            c.checked = id == TAB_MAIN + static_cast<int>(page_.state.currentPage.load());
        } else if (id >= FIRST_CONFIG && id <= LAST_CONFIG) {
            c.role = AccessRole::RadioButton;
            // currentConfig counts from 1, so configuration 1 is the entry FIRST_CONFIG.
            c.checked = id - FIRST_CONFIG + 1 == page_.currentConfig;
        } else if (id == SECOND_LANGUAGE || id == ENGLISH) {
            c.role = AccessRole::RadioButton;
            c.checked = id == languageSelector(page_.uiLanguage);
        } else if (id == MINIMISE || id == HIDE) {
            c.name = id == MINIMISE ? words_.minimise : words_.hide;
        } else if (id >= SLOT_BOX_FIRST && id <= SLOT_BOX_LAST) {
            const int slot = id - SLOT_BOX_FIRST;
            c.role = AccessRole::ComboBox;
            c.name = text(FocusLayer::Main, SLOT_NAME_FIRST + slot) + ": " + page_.slotNames[slot];
        } else if (id == WHEEL_FIRST || id == WHEEL_FIRST + 1) {
            c.role = AccessRole::RadioButton;
            c.name = text(FocusLayer::Main, WHEEL_TITLE) + " " + c.name;
            // Checks exactly one of the pair: with wheelStatus 0 the first entry gives false ==
            // false, which is true, and the second true == false.
            c.checked = (id == WHEEL_FIRST + 1) == (profile.wheelStatus != 0);
        } else if (id >= MARKER_FIRST && id < MARKER_FIRST + kDpiLevels) {
            c.role = AccessRole::RadioButton;
            c.name = level(id - MARKER_FIRST);
            c.checked = id - MARKER_FIRST == profile.dpiLevel;
        } else if (id >= ENABLE_FIRST && id < ENABLE_FIRST + kDpiLevels) {
            c.role = AccessRole::CheckBox;
            c.name = level(id - ENABLE_FIRST) + " " + words_.on;
            c.checked = profile.dpiLevelEnabled[id - ENABLE_FIRST];
        } else if (id >= SWATCH_FIRST && id < SWATCH_FIRST + kDpiLevels) {
            c.name = level(id - SWATCH_FIRST) + " " + words_.colour + ": " +
                     colourWords(id - SWATCH_FIRST);
        } else if (id == SAVE || id == APPLY) {
            c.description = id == SAVE ? words_.saveProfile : words_.applyProfile;
        } else if (id >= STEP_FIRST && id < STEP_FIRST + kDpiLevels * kDpiSteps) {
            // Cells are numbered level by level, so the division gives the level and the remainder
            // the cell. If a level had 10 cells, an offset of 23 would be level index 2, cell 3.
            const int lvl = (id - STEP_FIRST) / kDpiSteps;
            const int step = (id - STEP_FIRST) % kDpiSteps;
            c.role = AccessRole::RadioButton;
            c.name = level(lvl) + ", " + std::to_string(dpiStepValue(step)) + " DPI";
            c.checked = step == profile.dpiStep[lvl];
            // A cell of a switched-off level is marked disabled but still listed, because its
            // focus group stays enabled.
            c.disabled = !profile.dpiLevelEnabled[lvl];
        }
        push(stop, c);
    }

    void addAdvanced(FocusStop stop) {
        using namespace advancedEntry;
        const int id = stop.id;
        AccessControl c;
        c.name = text(FocusLayer::Advanced, id);
        if (id == MACRO_RECORD) {
            c.name = recordButtonText(page_.uiLanguage, page_.recording);
            c.checked = page_.recording;
        } else if (id == MACRO_REPEAT_TOGGLE || id == MACRO_HOLD_TOGGLE) {
            c.role = AccessRole::CheckBox;
            c.checked = page_.selectedMacroMode &
                        (id == MACRO_REPEAT_TOGGLE ? MacroModeRepeatCount : MacroModeHold);
        } else if (id == SLIDER) {
            c.role = AccessRole::Slider;
            c.name = text(FocusLayer::Advanced, FIRE_TITLE);
            c.value = page_.profile.fireInterval;
            c.maximum = kMaxFireInterval;
        } else if (id == PLUS || id == MINUS) {
            c.name = text(FocusLayer::Advanced, FIRE_TITLE) + " " + c.name;
        } else if (id == MACRO_SAVE || id == MACRO_APPLY) {
            c.description = id == MACRO_SAVE ? words_.saveMacros : words_.applyMacros;
        }
        push(stop, c);
    }

    void addColour(FocusStop stop) {
        using namespace colourEntry;
        const int id = stop.id;
        const Profile& profile = page_.profile;
        AccessControl c;
        c.name = text(FocusLayer::Colour, id);
        // The ids run in the order colours, modes, speeds, and the last branch takes whatever is
        // left as a speed. A colour's id indexes the arrays directly, so the colour ids must start
        // at 0.
        if (id < MODE_FIRST) {
            c.role = AccessRole::CheckBox;
            c.name = words_.colours[id];
            c.checked = profile.cycleColourEnabled[id];
        } else if (id <= mode(kMaxLedMode)) {
            c.role = AccessRole::RadioButton;
            c.checked = id - MODE_FIRST == profile.ledMode;
        } else {
            c.role = AccessRole::RadioButton;
            c.name = text(FocusLayer::Colour, SPEED_TITLE) + " " + c.name;
            // In a mode without speeds the stored cycle time is ignored, so the one speed entry
            // still listed is unchecked as well as disabled.
            c.checked = ledModeHasSpeed(profile.ledMode) && speed(profile.ledCycleTime) == id;
            c.disabled = !ledModeHasSpeed(profile.ledMode);
        }
        push(stop, c);
    }

    void addChild(FocusStop stop) {
        using namespace advancedEntry;
        // The names are borrowed from the titles and labels in the advanced layout. A ChildControl
        // value without a case below would be given no name here.
        AccessControl c;
        c.child = stop.id;
        switch (static_cast<ChildControl>(stop.id)) {
        case ChildControl::MacroList:
            c.name = text(FocusLayer::Advanced, MACROS_TITLE);
            break;
        case ChildControl::EventList:
            c.name = text(FocusLayer::Advanced, EVENTS_TITLE);
            break;
        case ChildControl::NameBox:
            c.name = text(FocusLayer::Advanced, NAME_LABEL);
            break;
        case ChildControl::RepeatBox:
            c.name = text(FocusLayer::Advanced, COUNT_LABEL);
            break;
        }
        push(stop, c);
    }

    const PageSnapshot& page_;
    const Words& words_;
};

} // namespace

// Built anew at each call, in the order of focusGroups. An index into the result holds for the
// same page state, since the page shown and the LED mode change how many stops there are.
AccessibleControls accessibleControls(const PageSnapshot& page) {
    Builder builder(page);
    for (const FocusGroup& group : focusGroups(page))
        builder.add(group);
    return builder.result;
}

} // namespace orbo
