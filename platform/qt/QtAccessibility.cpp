/*
 * Exposes controls that a window paints itself to Qt's accessibility layer, as child objects in
 * one list with its real child widgets. surfaceFactory gives Qt a HostInterface for a widget that
 * is also an AccessibleSurface, and the host makes a ControlInterface for a painted place when it
 * is first asked for. That object keeps only its index, role and rectangle; what it reports is
 * read again from accessControls(), and it turns invalid once the record at its index no longer
 * matches. Actions go back by the same index through accessAction(). notifyAccessibility compares
 * the current list with toldControls and works through the host, so outdated objects are retired
 * before events are sent for their places.
 */
#include "platform/qt/QtAccessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>
#include <optional>

namespace orbo::qt {
namespace {

// Text leaves the switch by break, so it shares the static text result with a value that matches
// no case.
QAccessible::Role roleOf(AccessRole role) {
    switch (role) {
    case AccessRole::PushButton:
        return QAccessible::Button;
    case AccessRole::RadioButton:
        return QAccessible::RadioButton;
    case AccessRole::CheckBox:
        return QAccessible::CheckBox;
    case AccessRole::PageTab:
        return QAccessible::PageTab;
    case AccessRole::Slider:
        return QAccessible::Slider;
    case AccessRole::SpinBox:
        return QAccessible::SpinBox;
    case AccessRole::ComboBox:
        return QAccessible::ComboBox;
    case AccessRole::MenuItem:
        return QAccessible::MenuItem;
    case AccessRole::Text:
        break;
    }
    return QAccessible::StaticText;
}

// AccessibleSurface is not a QObject, so this casts across from one base of the widget to the
// other; the result is null for an object that is no surface. ControlInterface uses it without a
// test, which rests on surfaceFactory making hosts only for widgets that are surfaces.
AccessibleSurface* surfaceOf(QObject* object) {
    return dynamic_cast<AccessibleSurface*>(object);
}

// One painted control, by its place in its surface's list, its role and where it is drawn:
// another page's control at that place is another object, so a client that keeps what it read
// of an object (its role, its name) never reads a stale one.
class ControlInterface : public QAccessibleInterface,
                         public QAccessibleActionInterface,
                         public QAccessibleValueInterface {
public:
    ControlInterface(QWidget& host, int index, const AccessControl& control)
        : host_(&host), index_(index), role_(control.role), rect_(control.rect) {}

    // Identity is role and rectangle only. A slider whose value goes from 3 to 4 keeps its object,
    // while the same slider drawn one pixel further right counts as another control.
    bool standsFor(const AccessControl& control) const {
        return !control.child && control.role == role_ && control.rect == rect_;
    }
    // Still valid while its going is told; gone afterwards.
    void retire() { retiring_ = true; }

    // Fetches the surface's list on each call, so answers follow the present state and not the one
    // at construction. Empty when the widget is gone or the place now holds something else.
    std::optional<AccessControl> control() const {
        if (host_.isNull())
            return std::nullopt;
        // By now the surface's list may describe another page, so it is not consulted: a record
        // with just the old role keeps isValid() true while ObjectDestroyed is delivered.
        if (retiring_) {
            AccessControl gone;
            gone.role = role_;
            return gone;
        }
        const auto controls = surfaceOf(host_)->accessControls();
        // The size test has to come first, as it guards the indexing in standsFor's argument.
        if (index_ >= static_cast<int>(controls.size()) || !standsFor(controls[index_]))
            return std::nullopt;
        return controls[index_];
    }

    bool isValid() const override { return control().has_value(); }
    // No QObject stands behind a painted control, so its events are built from the interface and
    // it is looked up by its registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host_ ? host_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return host_ ? QAccessible::queryAccessibleInterface(host_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const auto c = control();
        if (!c)
            return {};
        if (t == QAccessible::Name)
            return QString::fromStdString(c->name);
        if (t == QAccessible::Description)
            return QString::fromStdString(c->description);
        if (t == QAccessible::Value && c->value)
            return QString::number(*c->value);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const auto c = control();
        if (!c || host_.isNull())
            return {};
        // Records hold host coordinates, clients expect screen ones. With the host's corner at
        // (200, 100), a control at (10, 20) is reported at (210, 120).
        return {host_->mapToGlobal(QPoint(c->rect.x, c->rect.y)),
                QSize(c->rect.width, c->rect.height)};
    }

    QAccessible::Role role() const override {
        const auto c = control();
        return c ? roleOf(c->role) : QAccessible::NoRole;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        const auto c = control();
        if (!c) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.focused = c->focused;
        s.pressed = c->pressed;
        s.disabled = c->disabled;
        // A tab's checked flag marks it as checked like a radio button's. For roles outside these
        // three the flag is masked below, and a push button shows it as pressed instead.
        const bool checkable = c->role == AccessRole::CheckBox ||
                               c->role == AccessRole::RadioButton || c->role == AccessRole::PageTab;
        s.checkable = checkable;
        s.checked = checkable && c->checked;
        if (c->role == AccessRole::PushButton && c->checked) // the record button while recording
            s.pressed = true;
        return s;
    }

    // The caller gets a void* and casts it back to the requested base, so the pointer must be
    // adjusted to that base here; returning plain `this` would point at the wrong part of the
    // object. Values are offered only while the record has one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::ValueInterface && control() && control()->value)
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        const auto c = control();
        if (!c)
            return {};
        switch (c->role) {
        case AccessRole::Slider:
        case AccessRole::SpinBox:
            return {increaseAction(), decreaseAction()};
        case AccessRole::CheckBox:
            return {toggleAction()};
        // Both names end as Press in doAction, so showing the menu and pressing do the same.
        case AccessRole::ComboBox:
            return {showMenuAction(), pressAction()};
        default:
            return {pressAction()};
        }
    }

    void doAction(const QString& name) override {
        // Press is the starting value that the press and show-menu names keep; a name matching
        // none of the five returns without queueing anything.
        AccessAction action = AccessAction::Press;
        if (name == increaseAction())
            action = AccessAction::Increase;
        else if (name == decreaseAction())
            action = AccessAction::Decrease;
        else if (name == toggleAction())
            action = AccessAction::Toggle;
        else if (name != pressAction() && name != showMenuAction())
            return;
        // After the request has been answered: the action may run a modal dialog.
        if (host_)
            QMetaObject::invokeMethod(
                host_.data(),
                [host = host_, index = index_, action] {
                    // The event loop has run since the request, so the widget is tested again. The
                    // lambda holds copies of the pointer and index and not `this`, because the
                    // interface may have been retired meanwhile.
                    if (host)
                        surfaceOf(host)->accessAction(index, action);
                },
                Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override {
        const auto c = control();
        return c && c->value ? QVariant(*c->value) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override {
        const auto c = control();
        if (!c || !c->value || host_.isNull())
            return;
        // A value that does not convert to int counts as 0 before clamping. In a range of 0 to 10,
        // a request for 15 becomes 10.
        const int target = std::clamp(value.toInt(), c->minimum, c->maximum);
        // The surface takes steps, not absolute values, so the distance is walked: from 5 to 2
        // sends three Decrease actions. The loop counts in its own variable and does not read the
        // value back, so it ends even if a step has no effect.
        for (int v = *c->value; v != target; v += v < target ? 1 : -1)
            surfaceOf(host_)->accessAction(index_, v < target ? AccessAction::Increase
                                                              : AccessAction::Decrease);
    }
    QVariant maximumValue() const override { return control() ? control()->maximum : 0; }
    QVariant minimumValue() const override { return control() ? control()->minimum : 0; }
    // Matches setCurrentValue, which counts one unit for each action.
    QVariant minimumStepSize() const override { return 1; }

private:
    // Turns null when the widget is destroyed, which can happen while this object is still
    // registered; hence the tests before use.
    QPointer<QWidget> host_;
    // The place in accessControls(), and also the index accessAction() is given.
    int index_;
    AccessRole role_;
    Rect rect_;
    bool retiring_ = false;
};

// The window: the painted controls and the real child controls, in the keyboard's order.
class HostInterface : public QAccessibleWidget {
public:
    HostInterface(QWidget* widget, AccessibleSurface& surface)
        : QAccessibleWidget(widget, surface.surfaceRole()), surface_(surface) {}

    AccessibleSurface* host() const { return &surface_; }

    // The interface of the control at `index`: a painted one or a child control's own. The
    // object that stood there for another control goes first, and clients are told.
    QAccessibleInterface* control(int index, const std::vector<AccessControl>& controls) const {
        // `index` must lie within `controls`. Callers pass the list they have already fetched, so
        // a walk over the places works on one snapshot.
        const AccessControl& c = controls[index];
        auto it = ids_.find(index);
        // standsFor is false for a record with a child, so a real widget taking over the place
        // retires the painted object too.
        const bool replaced =
            it != ids_.end() && !painted(it->second)->standsFor(c);
        if (replaced)
            it = retire(it);
        // Child widgets get no entry in ids_; Qt keeps their interfaces itself.
        if (c.child) {
            QWidget* child = host()->childWidget(static_cast<ChildControl>(*c.child));
            return child ? QAccessible::queryAccessibleInterface(child) : nullptr;
        }
        // After retire, `it` is the entry following the erased one, so its key has to be checked
        // as well. With places 0, 1 and 2, retiring 1 leaves it at 2, and a new object is made for
        // 1.
        if (it == ids_.end() || it->first != index)
            it = make(index, c);
        QAccessibleInterface* made = QAccessible::accessibleInterface(it->second);
        // Only a replacement is announced here. A place's first object is made silently;
        // notifyAccessibility announces places beyond the last told list.
        if (replaced) {
            QAccessibleEvent created(made, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        }
        return made;
    }

    // The objects of places past the end of `controls` go.
    void dropPast(std::size_t count) const {
        // Keys are ordered, so everything from lower_bound on is past the end: with keys 0 to 5
        // and a count of 4, objects 4 and 5 go. retire returns the next entry, so the loop has no
        // increment.
        for (auto it = ids_.lower_bound(static_cast<int>(count)); it != ids_.end();)
            it = retire(it);
    }

    int childCount() const override { return static_cast<int>(host()->accessControls().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto controls = host()->accessControls();
        if (index < 0 || index >= static_cast<int>(controls.size()))
            return nullptr;
        return control(index, controls);
    }
    // Comparing pointers works because control() returns the same object while a place keeps its
    // control. The walk may itself make or retire objects.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto controls = host()->accessControls();
        for (int i = 0; i < static_cast<int>(controls.size()); ++i)
            if (control(i, controls) == child)
                return i;
        return -1;
    }
    // Takes screen coordinates, as rect() returns them; where controls overlap, the earlier in the
    // list wins.
    QAccessibleInterface* childAt(int x, int y) const override {
        const auto controls = host()->accessControls();
        for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
            QAccessibleInterface* c = control(i, controls);
            if (c != nullptr && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const auto controls = host()->accessControls();
        for (int i = 0; i < static_cast<int>(controls.size()); ++i)
            if (controls[i].focused)
                return control(i, controls);
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const std::string own = surface_.surfaceName();
            return own.empty() ? widget()->windowTitle() : QString::fromStdString(own);
        }
        return QAccessibleWidget::text(t);
    }

private:
    // The cast relies on ids_ holding nothing but ids that make() registered.
    static ControlInterface* painted(QAccessible::Id id) {
        return static_cast<ControlInterface*>(QAccessible::accessibleInterface(id));
    }
    // Registering hands the object to Qt, so it must be freed through deleteAccessibleInterface,
    // as retire does, and not by delete.
    std::map<int, QAccessible::Id>::iterator make(int index, const AccessControl& c) const {
        return ids_
            .insert_or_assign(index, QAccessible::registerAccessibleInterface(
                                         new ControlInterface(*widget(), index, c)))
            .first;
    }
    // The order matters: the flag is set first so that clients asking during the event find a
    // valid object, and deletion waits until the event has been sent.
    std::map<int, QAccessible::Id>::iterator retire(std::map<int, QAccessible::Id>::iterator it) const {
        ControlInterface* old = painted(it->second);
        old->retire();
        QAccessibleEvent gone(old, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        QAccessible::deleteAccessibleInterface(it->second);
        return ids_.erase(it);
    }

    AccessibleSurface& surface_;
    // Mutable because Qt's const queries create and retire objects on demand.
    mutable std::map<int, QAccessible::Id> ids_;
};

// The control whose focus clients were told last (the UI thread's).
QAccessible::Id focusTold = 0;

// Null tells Qt that this factory has nothing for the object. A returned interface belongs to Qt.
QAccessibleInterface* surfaceFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    AccessibleSurface* surface = surfaceOf(object);
    if (widget != nullptr && surface != nullptr)
        return new HostInterface(widget, *surface);
    return nullptr;
}

} // namespace

// By default the host itself must have the focus; while a child widget has it, no painted control
// is told as focused.
bool AccessibleSurface::takesKeys(const QWidget& host) const {
    return host.hasFocus();
}

void installAccessibility() {
    // The static's initialiser runs once, so further calls do not install the factory again.
    static const bool installed = (QAccessible::installFactory(surfaceFactory), true);
    (void)installed;
}

void notifyAccessibility(QWidget& host, AccessibleSurface& surface) {
    // toldControls stays untouched while no client listens, so the first call afterwards compares
    // with whatever was told before, or with an empty list.
    if (!QAccessible::isActive())
        return;
    const std::vector<AccessControl> now = surface.accessControls();
    std::vector<AccessControl>& last = surface.toldControls;
    if (now == last)
        return;
    auto* window = dynamic_cast<HostInterface*>(QAccessible::queryAccessibleInterface(&host));
    if (window == nullptr)
        return;
    // Sizes are compared first because std::equal takes its length from `now` and would read past
    // a shorter `last`.
    const bool sameControls =
        now.size() == last.size() &&
        std::equal(now.begin(), now.end(), last.begin(), [](const auto& a, const auto& b) {
            return a.role == b.role && a.child == b.child && a.rect == b.rect;
        });
    // Another page: its controls take the place of the last page's. Objects of another role
    // are replaced (see HostInterface::control) and those of places past the end go; new places
    // are told one by one, as the bridge's signal for a reordered parent is one clients drop.
    if (!sameControls)
        window->dropPast(now.size());
    for (int i = 0; i < static_cast<int>(now.size()); ++i) {
        // Called for unchanged places too, since control() is what replaces an object whose record
        // no longer fits.
        QAccessibleInterface* control = window->control(i, now);
        // On the very first telling nothing is announced as created. Going from 3 controls to 5
        // announces places 3 and 4.
        if (!last.empty() && i >= static_cast<int>(last.size()) && control != nullptr) {
            QAccessibleEvent created(control, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        }
        if (now[i].child) {
            // The child controls read the label the page shows beside them.
            // Set only when it differs: each setting is told to clients as a new name.
            const QString name = QString::fromStdString(now[i].name);
            QWidget* child = surface.childWidget(static_cast<ChildControl>(*now[i].child));
            if (child != nullptr && child->accessibleName() != name)
                child->setAccessibleName(name);
            continue;
        }
        // The record last told at this place, or null for a new place. Null counts as a change of
        // name, description and state, but a value event needs an earlier record.
        const AccessControl* before = i < static_cast<int>(last.size()) ? &last[i] : nullptr;
        if (before == nullptr || before->name != now[i].name) {
            QAccessibleEvent named(control, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&named);
        }
        if (before == nullptr || before->description != now[i].description) {
            QAccessibleEvent described(control, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&described);
        }
        if (before != nullptr && before->value != now[i].value && now[i].value) {
            QAccessibleValueChangeEvent value(control, *now[i].value);
            QAccessible::updateAccessibility(&value);
        }
        if (before == nullptr || before->checked != now[i].checked ||
            before->pressed != now[i].pressed || before->disabled != now[i].disabled) {
            // These bits say which states may have changed, not their new values, which clients
            // read from state().
            QAccessible::State changed;
            changed.checked = true;
            changed.pressed = true;
            changed.disabled = true;
            QAccessibleStateChangeEvent state(control, changed);
            QAccessible::updateAccessibility(&state);
        }
        // Told again when the keys come back from a popup (a picker's rows, a menu's items).
        const QAccessible::Id id = QAccessible::uniqueId(control);
        // focusTold is shared by all surfaces. After a popup's control was told, its id differs
        // from this one, so a focused flag that did not change still leads to an event.
        if (now[i].focused && (before == nullptr || !before->focused || focusTold != id) &&
            surface.takesKeys(host)) {
            focusTold = id;
            QAccessibleEvent focus(control, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
    // Must come last: `before` points into this list throughout the loop.
    last = now;
}

} // namespace orbo::qt
