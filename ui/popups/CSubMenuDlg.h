#pragma once
// The second-level function picker: the functions of one group of the picker (picker rows 7, 8
// and 10), or the user macros by name (row 9), one per row. A release on a row assigns its
// function to the edited button slot and closes both pickers.

#include "ui/popups/PickerWindow.h"

namespace orbo {

// The group rows of the picker, each opening a second-level picker.
inline constexpr int FIRST_GROUP_ROW = 7;
inline constexpr int MACRO_GROUP_ROW = 9;
inline constexpr int LAST_GROUP_ROW = 10;

// Rows of the second-level picker that picker row 7..10 opens.
int subPickerRowsFor(int pickerRow, int userMacroCount);
// Its row b assigns ButtonFunction b + this.
int subPickerCodeOffset(int pickerRow);

class CSubMenuDlg : public PopupClient {
public:
    // Opens beside the picker whose window lies at `pickerAt`: its lowest row lines up with
    // picker row `pickerRow` when the row heights agree. Only for a group with rows to show.
    CSubMenuDlg(const PickerEnvironment& env, int pickerRow, Point pickerAt,
                const PickerGeometry& picker, const PopupWindow& pickerWindow);

    void onPaint(Canvas& canvas) override;
    void onPointerMove(Point point) override;
    void onLeftDown(Point point) override;
    void onLeftUp(Point point) override;
    std::vector<AccessControl> accessControls() const override;
    void onAccessAction(std::size_t index, AccessAction action) override;

    // The hot row, shared by the pointer and the keys: the keys move it by `step` round the
    // ends (from none, Down starts at the first row and Up at the last), or clear it.
    int hotRow() const { return hotRow_; }
    void stepHotRow(int step);
    void setHotRow(int row);
    // Assigns the hot row's function and closes both pickers; nothing without a hot row.
    void pickHotRow();

    // Where the window lies on the screen.
    Rect screenRect() const { return {position_.x, position_.y, size_.width, size_.height}; }

private:
    std::string rowText(int row) const;

    const PickerEnvironment& env_;
    int pickerRow_;
    PickerGeometry geometry_;
    Size size_;
    Point position_;
    int hotRow_ = NO_HIT;
    bool pressed_ = false;
    std::unique_ptr<PopupWindow> window_;
};

} // namespace orbo
