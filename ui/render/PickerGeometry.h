#pragma once
// The function pickers are cut into rows of equal height from their mask's size: ten rows in the
// picker, twelve row heights in the second-level picker. Both windows are one pixel line taller
// than their rows, and that line belongs to no row.

#include "platform/Geometry.h"
#include "platform/Images.h"

#include <string>

namespace orbo {

inline constexpr int PICKER_ROWS = 10;
inline constexpr int SUB_PICKER_ROW_SLOTS = 12;

struct PickerGeometry {
    int width = 0;
    int rowHeight = 0;
    int rows = 0;
    int windowHeight = 0; // rows * rowHeight + 1, or 0 without rows

    Rect shape() const { return {0, 0, width, windowHeight}; }
    // The full-width band of row 1..rows.
    Rect rowBand(int row) const { return {0, (row - 1) * rowHeight, width, rowHeight}; }
    // The row whose band holds y, 1..rows, or NO_HIT (outside, or on the last pixel line).
    int rowAt(Point point) const;
};

// The row a key moves the hot row to among rows 1..`rows`: by `step` round the ends; from no hot
// row, Down (+1) starts at the first row and Up (-1) at the last. The drawn menus step so too.
int steppedRow(int row, int step, int rows);

PickerGeometry functionPickerGeometry(Size mask);
PickerGeometry subPickerGeometry(Size mask, int rows);

// The size a picker's rows are measured from: its mask's or, when the mask cannot be decoded, its
// normal image's (a picker with no size would be open and unseen); nothing without either.
Size pickerImageSize(Images& images, const std::string& maskPath, const std::string& normalPath);

} // namespace orbo
