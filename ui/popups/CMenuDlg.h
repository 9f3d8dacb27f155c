#pragma once
// The function picker: ten rows under a function box of the main page. A release on rows 1..6
// assigns that function to the box's button slot; hovering rows 7..10 opens the second-level
// picker of the row's group beside it.

#include "ui/popups/CSubMenuDlg.h"

namespace orbo {

class CMenuDlg : public PopupClient {
public:
    // Opens with its top-left corner at `origin`, or as near to it as keeps it on the screen.
    CMenuDlg(PickerEnvironment env, Point origin);
    ~CMenuDlg() override;

    void onPaint(Canvas& canvas) override;
    void onPointerMove(Point point) override;
    void onLeftDown(Point point) override;
    void onLeftUp(Point point) override;
    void onOwnerHidden() override;

private:
    // The second-level picker follows the hovered row: a new one for each group row, none
    // elsewhere.
    void followHotRow();

    PickerEnvironment env_;
    PickerGeometry geometry_;
    Size size_;
    Point position_;
    std::unique_ptr<PopupWindow> window_;
    std::unique_ptr<CSubMenuDlg> subPicker_;
};

} // namespace orbo
