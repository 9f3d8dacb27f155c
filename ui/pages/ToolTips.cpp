#include "ui/pages/ToolTips.h"

#include "config/ProfileEditing.h"
#include "config/SettingsReports.h"
#include "ui/skin/AdvancedEntries.h"
#include "ui/skin/MainEntries.h"

#include <algorithm>

namespace orbo {
namespace {

std::string n(int value) {
    return std::to_string(value);
}

ToolTip mainPageTip(const Skin& skin, int id) {
    using namespace mainEntry;
    // The cells run level by level, kDpiSteps to each, so the remainder is the step within its
    // bar: cell kDpiSteps + 2 is step 2 of the second level.
    const int cell = id - STEP_FIRST;
    if (cell < 0 || cell >= kDpiLevels * kDpiSteps)
        return {};
    return {n(dpiStepValue(static_cast<std::uint8_t>(cell % kDpiSteps))) + " DPI",
            skin.mainLayout[id].rect()};
}

ToolTip advancedPageTip(const Skin& skin, int id, Point point, UiLanguage language) {
    using namespace advancedEntry;
    const Rect area = skin.advancedLayout[id].rect();
    if (id >= POINTER_FIRST && id < POINTER_FIRST + kMaxSystemSpeed + 1) {
        const int speed = systemPointerSpeed(static_cast<std::uint8_t>(id - POINTER_FIRST));
        return {std::string(TextPair{"Pointer speed ", "ポインター速度 "}.in(language)) + n(speed) +
                    " / 20",
                area};
    }
    if (id >= WHEEL_SPEED_FIRST && id < WHEEL_SPEED_FIRST + kMaxSystemSpeed + 1) {
        const int lines = systemWheelLines(static_cast<std::uint8_t>(id - WHEEL_SPEED_FIRST));
        const LanguagePair<std::string> text{n(lines) + (lines == 1 ? " line" : " lines") +
                                                 " per wheel notch",
                                             "ホイール 1 ノッチで " + n(lines) + " 行"};
        return {text.in(language), area};
    }
    if (id == SLIDER) {
        // What a press here would set; the tip follows the pointer along the slider.
        Profile probe;
        setFireIntervalFromSlider(probe, point.x, area.x, area.width);
        return {n(probe.fireInterval) + " ms", area};
    }
    return {};
}

} // namespace

ToolTip toolTipAt(const PageState& pages, const Skin& skin, Point point, UiLanguage language) {
    switch (pages.currentPage.load()) {
    case SkinPage::Main:
        return pages.mainHotId == NO_HIT ? ToolTip{} : mainPageTip(skin, pages.mainHotId);
    case SkinPage::Advanced:
        return pages.advHotId == NO_HIT ? ToolTip{}
                                        : advancedPageTip(skin, pages.advHotId, point, language);
    case SkinPage::Colour:
        return {};
    }
    return {};
}

} // namespace orbo
