#include "ui/popups/CSubMenuDlg.h"

#include "config/ProfileEditing.h"
#include "device/ButtonFunctions.h"
#include "macros/MacroName.h"
#include "ui/render/ScreenFit.h"
#include "ui/skin/MainEntries.h"

namespace orbo {
namespace {

// Where the second-level picker of picker row `pickerRow` goes: to the right of the picker, with
// its last row beside the picker's row, on the screen. Where the right side has no room it opens
// to the left of the picker instead, so that it never covers the picker's rows.
Point subPickerPlace(PopupWindows& windows, int pickerRow, int rows, Point pickerAt,
                     const PickerGeometry& picker, Size size) {
    // With the picker at y 100, rows 20 high and picker row 8 opening 10 rows, y is 100 + (8 - 10)
    // * 20 = 60; the tenth row then starts at 60 + 9 * 20 = 240, level with picker row 8 at 100 +
    // 7 * 20.
    const Point wanted{pickerAt.x + picker.width,
                       pickerAt.y + (pickerRow - rows) * picker.rowHeight};
    const Rect screen = windows.screenAt(wanted);
    Point at = wanted;
    if (at.x + size.width > screen.x + screen.width)
        at.x = pickerAt.x - size.width;
    return keepOnScreen(size, at, screen);
}

} // namespace

int subPickerRowsFor(int pickerRow, int userMacroCount) {
    switch (pickerRow) {
    case 7:
        return 6;
    case 8:
        return lastConsumerFunction - firstConsumerFunction + 1;
    case MACRO_GROUP_ROW:
        return userMacroCount;
    case LAST_GROUP_ROW:
        return lastConstantMacroFunction - firstConstantMacroFunction + 1;
    }
    return 0;
}

int subPickerCodeOffset(int pickerRow) {
    switch (pickerRow) {
    case 7:
        return 10;
    case 8:
        return firstConsumerFunction - 1;
    case MACRO_GROUP_ROW:
        return firstUserMacroFunction - 1;
    }
    return firstConstantMacroFunction - 1;
}

CSubMenuDlg::CSubMenuDlg(const PickerEnvironment& env, int pickerRow, Point pickerAt,
                         const PickerGeometry& picker, const PopupWindow& pickerWindow)
    : env_(env), pickerRow_(pickerRow) {
    const int rows = subPickerRowsFor(pickerRow, env.macros.userMacroCount());
    geometry_ = subPickerGeometry(
        pickerImageSize(env.images, skinImagePath(env.skinsDir, SUB_MENU_MASK),
                        skinImagePath(env.skinsDir, SUB_MENU_IMAGES.normal)),
        rows);
    size_ = pickerWindowSize(geometry_, SUB_PICKER_WINDOW_LIMIT);
    env.state.subPickerRows = rows;
    // A new picker starts with no hot row, whatever the one before it left in the state.
    env.state.lastSubPickerHotRow = NO_HIT;
    position_ = subPickerPlace(env.windows, pickerRow, rows, pickerAt, picker, size_);
    window_ = openPickerWindow(env.windows, *this, &pickerWindow, size_, position_);
}

std::string CSubMenuDlg::rowText(int row) const {
    // Macros count from 0 and rows from 1, so row 1 shows macro 0.
    if (pickerRow_ == MACRO_GROUP_ROW)
        return macroName(env_.macros.snapshot(row - 1));
    return env_.skin.functionNames[subPickerCodeOffset(pickerRow_) + row];
}

void CSubMenuDlg::onPaint(Canvas& canvas) {
    std::vector<std::string> texts;
    for (int row = 1; row <= geometry_.rows; ++row)
        texts.push_back(rowText(row));
    paintPicker(canvas, ImageSet::in(env_.skinsDir, SUB_MENU_IMAGES), geometry_, size_, hotRow_,
                pressed_, texts, env_.font);
}

void CSubMenuDlg::onPointerMove(Point point) {
    setHotRow(geometry_.rowAt(point));
}

void CSubMenuDlg::setHotRow(int row) {
    hotRow_ = row;
    if (hotRow_ == env_.state.lastSubPickerHotRow)
        return;
    env_.state.lastSubPickerHotRow = hotRow_;
    window_->invalidate();
}

void CSubMenuDlg::stepHotRow(int step) {
    setHotRow(steppedRow(hotRow_, step, geometry_.rows));
}

void CSubMenuDlg::onLeftDown(Point point) {
    onPointerMove(point);
    pressed_ = true;
    window_->invalidate();
}

void CSubMenuDlg::onLeftUp(Point point) {
    // A drag from a group row ends here without an onLeftDown, so the hot row is taken from the
    // release point.
    onPointerMove(point);
    pressed_ = false;
    pickHotRow();
}

void CSubMenuDlg::pickHotRow() {
    // The line below the last row belongs to no row: nothing is chosen and the pickers stay.
    if (hotRow_ == NO_HIT)
        return;
    assignButtonFunction(env_.profile, env_.state.editedButtonId - mainEntry::SLOT_BOX_FIRST,
                         hotRow_ + subPickerCodeOffset(pickerRow_));
    window_->invalidate();
    env_.close();
}

} // namespace orbo

namespace orbo {

std::vector<AccessControl> CSubMenuDlg::accessControls() const {
    std::vector<AccessControl> rows;
    for (int row = 1; row <= geometry_.rows; ++row) {
        AccessControl item;
        item.role = AccessRole::MenuItem;
        item.name = rowText(row);
        item.rect = geometry_.rowBand(row);
        item.focused = row == hotRow_;
        rows.push_back(std::move(item));
    }
    return rows;
}

void CSubMenuDlg::onAccessAction(std::size_t index, AccessAction) {
    setHotRow(static_cast<int>(index) + 1);
    pickHotRow();
}

} // namespace orbo
