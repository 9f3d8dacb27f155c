#pragma once
// The function picker: ten rows under a function box of the main page. A release on rows 1..6
// assigns that function to the box's button slot; hovering rows 7..10 opens the second-level
// picker of the row's group beside it.

#include "platform/Key.h"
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
    // Menu items, one per row; pressing one does what Enter does on it.
    std::vector<AccessControl> accessControls() const override;
    void onAccessAction(std::size_t index, AccessAction action) override;

    // The keys, which reach the picker through the main window, as a menu's do: Up and Down move
    // the hot row, Right (or Enter) on a group row goes into its second level, Left comes back,
    // Enter picks, Escape closes both pickers. Every key is taken while the picker is open.
    void onKey(Key key);
    // Opened from the keyboard: the row of the slot's function `code` is hot, and for a function
    // of a group the keys start in its second level on that function's row.
    void showFunction(int code);

    // While the left button pressed on the main window is held, the window system keeps giving
    // the main window the pointer's moves and the release. Over a picker they belong to that
    // picker, as a desktop menu takes the drag from the button that opened it. These hand them
    // over (screen coordinates) and say whether a picker lay under the point.
    bool takeGrabbedMove(Point screenPoint);
    bool takeGrabbedRelease(Point screenPoint);

private:
    // The picker window under a screen point, the second-level picker first as it lies above,
    // with the point in that window's coordinates; null when neither holds it.
    PopupClient* clientAt(Point screenPoint, Point& local);
    // Whether a point of the picker's coordinates lies on it.
    bool holds(Point point) const;
    // The second-level picker when it holds a point given in the picker's coordinates.
    PopupClient* subPickerAt(Point point, Point& local);

    void setHotRow(int row);
    // The second-level picker follows the hot row: a new one for each group row, none
    // elsewhere.
    void followHotRow();
    void pickHotRow();
    bool enterSubPicker();

    PickerEnvironment env_;
    PickerGeometry geometry_;
    Size size_;
    Point position_;
    std::unique_ptr<PopupWindow> window_;
    std::unique_ptr<CSubMenuDlg> subPicker_;
    // The keys move the second-level picker's hot row rather than this one's.
    bool keysInSubPicker_ = false;
};

} // namespace orbo
