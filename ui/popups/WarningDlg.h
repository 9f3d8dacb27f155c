#pragma once
// The warning shown before the function picker opens for the only button slot that holds the
// primary click: choosing another function there moves the primary click to another button. Two
// image buttons, OK and cancel, and a message, all from the warning layout.

#include "platform/Images.h"
#include "platform/PopupWindows.h"
#include "ui/popups/PopupState.h"
#include "ui/render/ImageSet.h"
#include "ui/skin/Skin.h"

#include <memory>
#include <string>
#include <vector>

namespace orbo {

inline constexpr int WARNING_OK = 1;
inline constexpr int WARNING_CANCEL = 2;

class WarningDlg : public PopupClient {
public:
    WarningDlg(PopupState& state, const Skin& skin, std::string skinsDir, FontSpec font,
               Images& images);

    // Shows the dialog modally at the state's popupOrigin (below the pressed function box) and
    // returns WARNING_OK or WARNING_CANCEL.
    int doModal(PopupWindows& windows);

    void onPaint(Canvas& canvas) override;
    void onPointerMove(Point point) override;
    void onLeftDown(Point point) override;
    void onLeftUp(Point point) override;
    // OK, cancel and the message; pressing a button ends the dialog with it.
    std::vector<AccessControl> accessControls() const override;
    void onAccessAction(std::size_t index, AccessAction action) override;
    // The dialog reads as its message.
    std::string accessName() const override;

    // 1 over OK, 2 over cancel, NO_HIT elsewhere.
    int hotId() const { return hotId_; }

private:
    // Sets the dialog's size and gives its shape; never empty.
    std::vector<Rect> shape();

    PopupState& state_;
    const Skin& skin_;
    std::string skinsDir_;
    FontSpec font_;
    Images& images_;
    Size size_;
    int hotId_ = NO_HIT;
    std::unique_ptr<PopupWindow> window_;
};

} // namespace orbo
