#include "ui/popups/WarningDlg.h"

#include "ui/pages/PagePainter.h"
#include "ui/render/Mask.h"
#include "ui/render/ScreenFit.h"
#include "ui/skin/WarningEntries.h"

#include <algorithm>

namespace orbo {
namespace {

const Rgb RED{255, 0, 0};
using namespace warningEntry;

} // namespace

WarningDlg::WarningDlg(PopupState& state, const Skin& skin, std::string skinsDir, FontSpec font,
                       Images& images)
    : state_(state), skin_(skin), skinsDir_(std::move(skinsDir)), font_(std::move(font)),
      images_(images) {}

std::vector<Rect> WarningDlg::shape() {
    if (const auto mask = images_.load(skinImagePath(skinsDir_, WARNING_MASK))) {
        size_ = {mask->width, mask->height};
        const Region region = maskToRegion(*mask);
        if (!region.empty())
            return region.rects();
    }
    // A modal window that shows nothing would still block every click of the program: without
    // a usable mask the dialog is the rectangle of its normal image, or else of its layout.
    if (const auto normal = images_.imageSize(skinImagePath(skinsDir_, WARNING_IMAGES.normal))) {
        size_ = *normal;
    } else {
        size_ = {};
        for (const LayoutEntry& e : skin_.warningLayout)
            size_ = {std::max(size_.width, e.x + e.width), std::max(size_.height, e.y + e.height)};
    }
    return {{0, 0, size_.width, size_.height}};
}

int WarningDlg::doModal(PopupWindows& windows) {
    const std::vector<Rect> rects = shape();
    hotId_ = NO_HIT;
    state_.lastWarningHotId = NO_HIT;
    window_ = windows.createPopup(*this, PopupKind::Modal, nullptr);
    window_->setShape(size_, rects);
    window_->moveTo(keepOnScreen(size_, state_.popupOrigin, windows.screenAt(state_.popupOrigin)));
    const int result = window_->runModal();
    window_.reset();
    return result;
}

void WarningDlg::onPaint(Canvas& canvas) {
    const ImageSet images = ImageSet::in(skinsDir_, WARNING_IMAGES);
    const auto& layout = skin_.warningLayout;
    drawNormal(canvas, images, size_);
    // There is no pressed look: a pressed button looks hovered.
    if (hotId_ == WARNING_OK || hotId_ == WARNING_CANCEL)
        copyPatch(canvas, images.over, layout[hotId_ - 1].rect());
    for (int k : {OK, CANCEL, MESSAGE})
        drawEntryText(canvas, layout[k], layout[k].text, font_, TextPlacement::Centred, RED);
}

void WarningDlg::onPointerMove(Point point) {
    const auto& layout = skin_.warningLayout;
    // Entry 0 is OK and entry 1 cancel; the message is never hit.
    const int hit = hitTest(point, layout, CANCEL);
    hotId_ = hit == NO_HIT ? NO_HIT : hit + 1;
    if (hotId_ == state_.lastWarningHotId)
        return;
    state_.lastWarningHotId = hotId_;
    window_->invalidate();
}

void WarningDlg::onLeftDown(Point point) {
    onPointerMove(point);
}

std::vector<AccessControl> WarningDlg::accessControls() const {
    std::vector<AccessControl> controls;
    for (int k : {OK, CANCEL, MESSAGE}) {
        AccessControl control;
        control.role = k == MESSAGE ? AccessRole::Text : AccessRole::PushButton;
        control.name = skin_.warningLayout[k].text;
        control.rect = skin_.warningLayout[k].rect();
        control.focused = k == OK; // Enter answers OK
        controls.push_back(std::move(control));
    }
    return controls;
}

std::string WarningDlg::accessName() const {
    return skin_.warningLayout[MESSAGE].text;
}

void WarningDlg::onAccessAction(std::size_t index, AccessAction) {
    if (window_ != nullptr && (index == OK || index == CANCEL))
        window_->endModal(static_cast<int>(index) + 1);
}

void WarningDlg::onLeftUp(Point point) {
    // The button under the pointer at the release decides; elsewhere the dialog stays.
    onPointerMove(point);
    if (hotId_ == WARNING_OK || hotId_ == WARNING_CANCEL)
        window_->endModal(hotId_);
}

} // namespace orbo
