#include "ui/popups/CMenuDlg.h"

#include "config/ProfileEditing.h"
#include "ui/render/ScreenFit.h"
#include "ui/skin/MainEntries.h"

namespace orbo {
namespace {

constexpr int LAST_FUNCTION_ROW = 6;

} // namespace

CMenuDlg::CMenuDlg(PickerEnvironment env, Point origin) : env_(std::move(env)) {
    geometry_ = functionPickerGeometry(
        pickerImageSize(env_.images, skinImagePath(env_.skinsDir, MENU_MASK),
                        skinImagePath(env_.skinsDir, MENU_IMAGES.normal)));
    size_ = pickerWindowSize(geometry_, PICKER_WINDOW_LIMIT);
    PopupState& state = env_.state;
    // The state outlives the window. A last hot row left from an earlier picker would make
    // setHotRow take the first hover on that row for no change, with no repaint and no second
    // level.
    state.pickerHotRow = NO_HIT;
    state.lastPickerHotRow = NO_HIT;
    state.pickerPressed = false;
    position_ = keepOnScreen(size_, origin, env_.windows.screenAt(origin));
    window_ = openPickerWindow(env_.windows, *this, nullptr, size_, position_);
}

CMenuDlg::~CMenuDlg() {
    // The second-level picker belongs to this window and goes first.
    subPicker_.reset();
    env_.state.subPickerOpen = false;
}

void CMenuDlg::onPaint(Canvas& canvas) {
    std::vector<std::string> texts;
    for (int row = 1; row <= PICKER_ROWS; ++row)
        texts.push_back(env_.skin.functionNames[row]);
    paintPicker(canvas, ImageSet::in(env_.skinsDir, MENU_IMAGES), geometry_, size_,
                env_.state.pickerHotRow, env_.state.pickerPressed, texts, env_.font);
}

// Turns a screen point into window coordinates by taking off the window's corner: with the picker
// at (100, 200), the point (130, 250) becomes (30, 50).
PopupClient* CMenuDlg::clientAt(Point screenPoint, Point& local) {
    if (subPicker_ != nullptr && subPicker_->screenRect().contains(screenPoint)) {
        const Rect sub = subPicker_->screenRect();
        local = {screenPoint.x - sub.x, screenPoint.y - sub.y};
        return subPicker_.get();
    }
    local = {screenPoint.x - position_.x, screenPoint.y - position_.y};
    return holds(local) ? this : nullptr;
}

bool CMenuDlg::holds(Point point) const {
    return Rect{0, 0, size_.width, size_.height}.contains(point);
}

PopupClient* CMenuDlg::subPickerAt(Point point, Point& local) {
    PopupClient* client = clientAt({position_.x + point.x, position_.y + point.y}, local);
    return client == this ? nullptr : client;
}

bool CMenuDlg::takeGrabbedMove(Point screenPoint) {
    Point local;
    PopupClient* client = clientAt(screenPoint, local);
    if (client != nullptr)
        client->onPointerMove(local);
    return client != nullptr;
}

bool CMenuDlg::takeGrabbedRelease(Point screenPoint) {
    Point local;
    PopupClient* client = clientAt(screenPoint, local);
    if (client != nullptr)
        client->onLeftUp(local);
    return client != nullptr;
}

void CMenuDlg::onPointerMove(Point point) {
    // Points outside the picker arrive only while the button pressed on it is held. Over the
    // second-level picker they are that picker's, so a drag from a group row chooses there;
    // elsewhere the hot row stays as the pointer left it, as when no button is held.
    if (!holds(point)) {
        Point local;
        if (PopupClient* sub = subPickerAt(point, local))
            sub->onPointerMove(local);
        return;
    }
    setHotRow(geometry_.rowAt(point));
}

void CMenuDlg::setHotRow(int row) {
    PopupState& state = env_.state;
    state.pickerHotRow = row;
    // Moves within one row stop here. Going on would rebuild the second-level picker at each move
    // and lose its hot row.
    if (state.pickerHotRow == state.lastPickerHotRow)
        return;
    state.lastPickerHotRow = state.pickerHotRow;
    window_->invalidate();
    followHotRow();
}

void CMenuDlg::followHotRow() {
    PopupState& state = env_.state;
    subPicker_.reset();
    keysInSubPicker_ = false;
    state.subPickerOpen = false;
    const int row = state.pickerHotRow;
    if (row < FIRST_GROUP_ROW || row > LAST_GROUP_ROW)
        return;
    // Without user macros the macro group has no row to show or to hit.
    if (subPickerRowsFor(row, env_.macros.userMacroCount()) == 0)
        return;
    // The new picker keeps a reference to env_ and its window is opened with window_ as owner, so
    // it must not outlive this object.
    subPicker_ = std::make_unique<CSubMenuDlg>(env_, row, position_, geometry_, *window_);
    state.subPickerOpen = true;
}

void CMenuDlg::onLeftDown(Point point) {
    onPointerMove(point);
    env_.state.pickerPressed = true;
    window_->invalidate();
}

void CMenuDlg::onLeftUp(Point point) {
    PopupState& state = env_.state;
    state.pickerPressed = false;
    window_->invalidate();
    if (!holds(point)) {
        // Released over the second-level picker after a drag from a group row: it chooses.
        // Anywhere else off the picker nothing is chosen.
        Point local;
        if (PopupClient* sub = subPickerAt(point, local))
            sub->onLeftUp(local);
        return;
    }
    // The row under the release counts, not the pressed one: pressing on row 2 and releasing on
    // row 5 assigns function 5.
    onPointerMove(point);
    pickHotRow();
}

void CMenuDlg::pickHotRow() {
    PopupState& state = env_.state;
    // Rows 7..10 work by hovering; a release there, or on the last pixel line, does nothing.
    if (state.pickerHotRow < 1 || state.pickerHotRow > LAST_FUNCTION_ROW)
        return;
    assignButtonFunction(env_.profile, state.editedButtonId - mainEntry::SLOT_BOX_FIRST,
                         state.pickerHotRow);
    env_.close();
}

void CMenuDlg::onOwnerHidden() {
    env_.close();
}

bool CMenuDlg::enterSubPicker() {
    if (subPicker_ == nullptr)
        return false;
    keysInSubPicker_ = true;
    // A row the pointer already made hot is kept; otherwise the step from none lands on row 1.
    if (subPicker_->hotRow() == NO_HIT)
        subPicker_->stepHotRow(1);
    return true;
}

void CMenuDlg::onKey(Key key) {
    if (key == Key::Escape) {
        env_.close();
        return;
    }
    if (keysInSubPicker_ && subPicker_ != nullptr) {
        switch (key) {
        case Key::Up:
        case Key::Down:
            subPicker_->stepHotRow(key == Key::Up ? -1 : 1);
            break;
        case Key::Left:
            keysInSubPicker_ = false;
            // The second level stays open but without a hot row, so coming back in by key starts
            // at its first row.
            subPicker_->setHotRow(NO_HIT);
            break;
        case Key::Enter:
        case Key::Space:
            subPicker_->pickHotRow();
            break;
        default:
            break;
        }
        return;
    }
    switch (key) {
    case Key::Up:
    case Key::Down:
        setHotRow(steppedRow(env_.state.pickerHotRow, key == Key::Up ? -1 : 1, PICKER_ROWS));
        break;
    case Key::Right:
        enterSubPicker();
        break;
    case Key::Enter:
    case Key::Space:
        // On the macro row without user macros there is no second level, and pickHotRow ignores
        // rows above 6, so nothing happens.
        if (!enterSubPicker())
            pickHotRow();
        break;
    default:
        break;
    }
}

// Finds the group whose code range holds `code`: 23 fails for row 7 (23 - 10 = 13, over its 6
// rows) and fits row 8 as its row 3. Code 42 with only one user macro fits no group and leaves no
// row hot.
void CMenuDlg::showFunction(int code) {
    for (int row = FIRST_GROUP_ROW; row <= LAST_GROUP_ROW; ++row) {
        const int subRow = code - subPickerCodeOffset(row);
        if (subRow >= 1 && subRow <= subPickerRowsFor(row, env_.macros.userMacroCount())) {
            setHotRow(row);
            if (enterSubPicker())
                subPicker_->setHotRow(subRow);
            return;
        }
    }
    setHotRow(code >= 1 && code <= LAST_FUNCTION_ROW ? code : NO_HIT);
}

} // namespace orbo

namespace orbo {

std::vector<AccessControl> CMenuDlg::accessControls() const {
    std::vector<AccessControl> rows;
    for (int row = 1; row <= PICKER_ROWS; ++row) {
        AccessControl item;
        item.role = AccessRole::MenuItem;
        item.name = env_.skin.functionNames[row];
        item.rect = geometry_.rowBand(row);
        item.focused = row == env_.state.pickerHotRow && !keysInSubPicker_;
        rows.push_back(std::move(item));
    }
    return rows;
}

void CMenuDlg::onAccessAction(std::size_t index, AccessAction) {
    // Cleared by hand because setHotRow returns early when the row is already hot, and Enter would
    // then pick in the second level instead of acting on this row.
    keysInSubPicker_ = false;
    setHotRow(static_cast<int>(index) + 1);
    onKey(Key::Enter);
}

} // namespace orbo
