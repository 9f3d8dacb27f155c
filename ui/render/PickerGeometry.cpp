#include "ui/render/PickerGeometry.h"

#include "ui/skin/LayoutEntry.h"

namespace orbo {
namespace {

PickerGeometry geometry(Size mask, int rowSlots, int rows) {
    PickerGeometry g;
    g.width = mask.width;
    // Whole pixels only: a height of 305 over ten slots gives rows of 30, and with ten rows a
    // window 301 high.
    g.rowHeight = mask.height / rowSlots;
    g.rows = rows;
    g.windowHeight = rows > 0 ? rows * g.rowHeight + 1 : 0;
    return g;
}

} // namespace

int PickerGeometry::rowAt(Point point) const {
    if (rowHeight <= 0 || point.x < 0 || point.x >= width || point.y < 0)
        return NO_HIT;
    // With ten rows of 30, y = 299 is row 10, while y = 300 computes 11 and so hits nothing.
    const int row = point.y / rowHeight + 1;
    return row <= rows ? row : NO_HIT;
}

int steppedRow(int row, int step, int rows) {
    if (rows <= 0)
        return NO_HIT;
    if (row < 1 || row > rows)
        return step > 0 ? 1 : rows;
    // The remainder of step lies above -rows, so adding rows keeps the sum from going negative.
    // From row 1 of 10, step -1 gives (0 - 1 + 10) % 10 + 1 = 10.
    return (row - 1 + step % rows + rows) % rows + 1;
}

PickerGeometry functionPickerGeometry(Size mask) {
    return geometry(mask, PICKER_ROWS, PICKER_ROWS);
}

PickerGeometry subPickerGeometry(Size mask, int rows) {
    return geometry(mask, SUB_PICKER_ROW_SLOTS, rows);
}

Size pickerImageSize(Images& images, const std::string& maskPath, const std::string& normalPath) {
    for (const std::string* path : {&maskPath, &normalPath})
        if (const auto size = images.imageSize(*path))
            return *size;
    return {};
}

} // namespace orbo
