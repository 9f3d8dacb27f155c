/*
 * Lays out the keyboard's path through a page and answers where Tab or an arrow key leads.
 * focusGroups puts the page's own groups between the common top and bottom ones; their order in
 * the vector is the Tab order. tabFocus, arrowFocus and hasStop work on that vector alone, so
 * callers need a fresh one after the page, the LED mode or a selected value changes.
 * focusPressAction turns a stop into the press a click would start, by setting a hot id and asking
 * pressAction.
 */
#include "ui/pages/PageFocus.h"

#include "ui/pages/PageHits.h"
#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/ColourEntries.h"
#include "ui/skin/MainEntries.h"

#include <algorithm>

namespace orbo {
namespace {

// Speeds start at 0, so a row has one cell more than its highest value.
constexpr int SPEEDS = kMaxSystemSpeed + 1;
constexpr int USB_SPEEDS = kMaxUsbSpeed + 1;

// Takes consecutive ids. The selected index is clamped, so a stored value out of range still lands
// on a cell: with count 3, 5 becomes 2 and -1 becomes 0. tabFocus indexes with it unchecked.
FocusGroup run(FocusLayer layer, int first, int count, int selected = 0) {
    FocusGroup group;
    for (int i = 0; i < count; ++i)
        group.stops.push_back({layer, first + i});
    group.selected = std::clamp(selected, 0, std::max(count - 1, 0));
    return group;
}

FocusGroup one(FocusLayer layer, int id) {
    return run(layer, id, 1);
}

// The top row (page tabs, languages, window buttons), then the left column.
void addCommonTop(std::vector<FocusGroup>& groups, const PageSnapshot& c) {
    using namespace mainEntry;
    groups.push_back(
        run(FocusLayer::Main, TAB_MAIN, 3, static_cast<int>(c.state.currentPage.load())));
    groups.push_back(run(FocusLayer::Main, SECOND_LANGUAGE, 2,
                         languageSelector(c.uiLanguage) - SECOND_LANGUAGE));
    groups.push_back(run(FocusLayer::Main, MINIMISE, 2));
    // currentConfig counts from 1, the group's index from 0.
    groups.push_back(run(FocusLayer::Main, FIRST_CONFIG, kUserConfigs, c.currentConfig - 1));
    for (int id : {IMPORT, EXPORT, RESET, WEB_PAGE})
        groups.push_back(one(FocusLayer::Main, id));
}

// The bar of the bottom buttons, left to right.
void addCommonBottom(std::vector<FocusGroup>& groups) {
    using namespace mainEntry;
    for (int id : {SAVE, APPLY, HIDE_APPLIED})
        groups.push_back(one(FocusLayer::Main, id));
}

void addMainPage(std::vector<FocusGroup>& groups, const Profile& profile) {
    using namespace mainEntry;
    for (int slot = 0; slot < kButtonSlots; ++slot)
        groups.push_back(one(FocusLayer::Main, slotBox(slot)));
    groups.push_back(run(FocusLayer::Main, WHEEL_FIRST, 2, profile.wheelStatus != 0 ? 1 : 0));
    groups.push_back(run(FocusLayer::Main, MARKER_FIRST, kDpiLevels, profile.dpiLevel));
    // Tab meets the levels one at a time: enable box, swatch, then the step bar at its chosen
    // cell.
    for (int level = 0; level < kDpiLevels; ++level) {
        groups.push_back(one(FocusLayer::Main, enableBox(level)));
        groups.push_back(one(FocusLayer::Main, swatch(level)));
        groups.push_back(
            run(FocusLayer::Main, stepCell(level, 0), kDpiSteps, profile.dpiStep[level]));
    }
}

void addAdvancedPage(std::vector<FocusGroup>& groups, const PageSnapshot& c) {
    using namespace advancedEntry;
    const Profile& profile = c.profile;
    // A disabled repeat box keeps its place in the list, so hasStop still finds it and Tab can go
    // on from it.
    for (ChildControl child : {ChildControl::MacroList, ChildControl::EventList,
                               ChildControl::NameBox, ChildControl::RepeatBox})
        groups.push_back(
            {{childStop(child)}, 0, child != ChildControl::RepeatBox || c.repeatBoxEnabled});
    for (int button = 0; button < MACRO_BUTTONS; ++button)
        groups.push_back(one(FocusLayer::Advanced, button));
    groups.push_back(run(FocusLayer::Advanced, POINTER_FIRST, SPEEDS, profile.pointerSpeed));
    groups.push_back(run(FocusLayer::Advanced, WHEEL_SPEED_FIRST, SPEEDS, profile.wheelSpeed));
    groups.push_back(run(FocusLayer::Advanced, USB_FIRST, USB_SPEEDS, profile.usbSpeed));
    for (int id : {SLIDER, MINUS, PLUS})
        groups.push_back(one(FocusLayer::Advanced, id));
}

void addColourPage(std::vector<FocusGroup>& groups, const Profile& profile) {
    using namespace colourEntry;
    groups.push_back(run(FocusLayer::Colour, COLOUR_FIRST, kCycleColours));
    groups.push_back(run(FocusLayer::Colour, MODE_FIRST, kMaxLedMode + 1, profile.ledMode));
    // Slowest first, as drawn. In the steady modes the pointer reaches only the fastest speed's
    // entry; so does the keyboard.
    FocusGroup speeds;
    const int slowest = ledModeHasSpeed(profile.ledMode) ? 0 : kMaxLedCycleTime;
    for (int s = slowest; s <= kMaxLedCycleTime; ++s)
        speeds.stops.push_back({FocusLayer::Colour, speed(s)});
    // The index counts from the slowest speed listed. In a steady mode the list has one stop, so
    // any cycle time gives 0.
    speeds.selected = std::clamp(profile.ledCycleTime - slowest, 0,
                                 static_cast<int>(speeds.stops.size()) - 1);
    groups.push_back(speeds);
}

// The group holding `stop` and the stop's place in it.
std::pair<int, int> find(const std::vector<FocusGroup>& groups, FocusStop stop) {
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        const auto& stops = groups[g].stops;
        const auto it = std::find(stops.begin(), stops.end(), stop);
        if (it != stops.end())
            return {g, static_cast<int>(it - stops.begin())};
    }
    // Callers test the group for a negative value before they use the result as an index.
    return {-1, -1};
}

} // namespace

std::vector<FocusGroup> focusGroups(const PageSnapshot& page) {
    std::vector<FocusGroup> groups;
    addCommonTop(groups, page);
    switch (page.state.currentPage.load()) {
    case SkinPage::Main:
        addMainPage(groups, page.profile);
        break;
    case SkinPage::Advanced:
        addAdvancedPage(groups, page);
        break;
    case SkinPage::Colour:
        addColourPage(groups, page.profile);
        break;
    }
    addCommonBottom(groups);
    return groups;
}

FocusStop tabFocus(const std::vector<FocusGroup>& groups, FocusStop from, bool forward) {
    if (groups.empty())
        return NO_FOCUS;
    const int count = static_cast<int>(groups.size());
    const int at = find(groups, from).first;
    // Going back adds count - 1 instead of subtracting 1, so the remainder never turns negative:
    // of 5 groups, back from 0 is (0 + 4) % 5 = 4.
    const int step = forward ? 1 : count - 1;
    int next = at < 0 ? (forward ? 0 : count - 1) : (at + step) % count;
    // Bounded by count, so the search ends even when no group is enabled; the focus then stays at
    // `from`.
    for (int tried = 0; tried < count && !groups[next].enabled; ++tried)
        next = (next + step) % count;
    const FocusGroup& group = groups[next];
    return group.enabled ? group.stops[group.selected] : from;
}

FocusStop arrowFocus(const std::vector<FocusGroup>& groups, FocusStop from, int step) {
    const auto [group, index] = find(groups, from);
    if (group < 0)
        return from;
    const auto& stops = groups[group].stops;
    const int next = index + step;
    return next >= 0 && next < static_cast<int>(stops.size()) ? stops[next] : from;
}

// True for a stop in a disabled group too.
bool hasStop(const std::vector<FocusGroup>& groups, FocusStop stop) {
    return find(groups, stop).first >= 0;
}

// The span views the skin's own layout, so it must not outlive the skin.
std::span<const LayoutEntry> layoutOf(const Skin& skin, FocusLayer layer) {
    if (layer == FocusLayer::Advanced)
        return skin.advancedLayout;
    if (layer == FocusLayer::Colour)
        return skin.colourLayout;
    return skin.mainLayout;
}

PressAction focusPressAction(SkinPage page, FocusStop stop) {
    // A scratch state with one hot id set and the others as PageState starts them, so the real
    // pointer state is untouched. On the main page a stop at SLOT_BOX_FIRST + 2 comes out as
    // OpenPicker with value 2. Child stops start no press.
    PageState hot;
    hot.currentPage = page;
    if (stop.layer == FocusLayer::Main)
        hot.mainHotId = stop.id;
    else if (stop.layer == FocusLayer::Advanced)
        hot.advHotId = stop.id;
    else if (stop.layer == FocusLayer::Colour)
        hot.colourHotId = stop.id;
    else
        return {};
    return pressAction(hot);
}

} // namespace orbo
