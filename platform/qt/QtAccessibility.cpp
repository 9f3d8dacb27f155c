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

AccessibleSurface* surfaceOf(QObject* object) {
    return dynamic_cast<AccessibleSurface*>(object);
}

// One painted control, by its place in its surface's list.
class ControlInterface : public QAccessibleInterface,
                         public QAccessibleActionInterface,
                         public QAccessibleValueInterface {
public:
    ControlInterface(QWidget& host, int index) : host_(&host), index_(index) {}

    std::optional<AccessControl> control() const {
        if (host_.isNull())
            return std::nullopt;
        const auto controls = surfaceOf(host_)->accessControls();
        if (index_ >= static_cast<int>(controls.size()))
            return std::nullopt;
        return controls[index_];
    }

    bool isValid() const override { return control().has_value(); }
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
        const bool checkable = c->role == AccessRole::CheckBox ||
                               c->role == AccessRole::RadioButton || c->role == AccessRole::PageTab;
        s.checkable = checkable;
        s.checked = checkable && c->checked;
        if (c->role == AccessRole::PushButton && c->checked) // the record button while recording
            s.pressed = true;
        return s;
    }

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
        case AccessRole::ComboBox:
            return {showMenuAction(), pressAction()};
        default:
            return {pressAction()};
        }
    }

    void doAction(const QString& name) override {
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
        const int target = std::clamp(value.toInt(), c->minimum, c->maximum);
        for (int v = *c->value; v != target; v += v < target ? 1 : -1)
            surfaceOf(host_)->accessAction(index_, v < target ? AccessAction::Increase
                                                              : AccessAction::Decrease);
    }
    QVariant maximumValue() const override { return control() ? control()->maximum : 0; }
    QVariant minimumValue() const override { return control() ? control()->minimum : 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QPointer<QWidget> host_;
    int index_;
};

// The window: the painted controls and the real child controls, in the keyboard's order.
class HostInterface : public QAccessibleWidget {
public:
    HostInterface(QWidget* widget, AccessibleSurface& surface)
        : QAccessibleWidget(widget, surface.surfaceRole()), surface_(surface) {}

    AccessibleSurface* host() const { return &surface_; }

    // The interface of the control at `index`: a painted one or a child control's own.
    QAccessibleInterface* control(int index, const std::vector<AccessControl>& controls) const {
        const AccessControl& c = controls[index];
        if (c.child) {
            QWidget* child = host()->childWidget(static_cast<ChildControl>(*c.child));
            return child ? QAccessible::queryAccessibleInterface(child) : nullptr;
        }
        auto it = ids_.find(index);
        if (it == ids_.end())
            it = ids_.emplace(index, QAccessible::registerAccessibleInterface(
                                         new ControlInterface(*widget(), index)))
                     .first;
        return QAccessible::accessibleInterface(it->second);
    }

    int childCount() const override { return static_cast<int>(host()->accessControls().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto controls = host()->accessControls();
        if (index < 0 || index >= static_cast<int>(controls.size()))
            return nullptr;
        return control(index, controls);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto controls = host()->accessControls();
        for (int i = 0; i < static_cast<int>(controls.size()); ++i)
            if (control(i, controls) == child)
                return i;
        return -1;
    }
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
    AccessibleSurface& surface_;
    mutable std::map<int, QAccessible::Id> ids_;
};

QAccessibleInterface* surfaceFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    AccessibleSurface* surface = surfaceOf(object);
    if (widget != nullptr && surface != nullptr)
        return new HostInterface(widget, *surface);
    return nullptr;
}

} // namespace

void installAccessibility() {
    static const bool installed = (QAccessible::installFactory(surfaceFactory), true);
    (void)installed;
}

void notifyAccessibility(QWidget& host, AccessibleSurface& surface) {
    if (!QAccessible::isActive())
        return;
    const std::vector<AccessControl> now = surface.accessControls();
    std::vector<AccessControl>& last = surface.toldControls;
    if (now == last)
        return;
    auto* window = dynamic_cast<HostInterface*>(QAccessible::queryAccessibleInterface(&host));
    if (window == nullptr)
        return;
    const bool sameControls =
        now.size() == last.size() &&
        std::equal(now.begin(), now.end(), last.begin(), [](const auto& a, const auto& b) {
            return a.role == b.role && a.child == b.child && a.rect == b.rect;
        });
    if (!sameControls) {
        // Another page: its controls take the place of the last page's.
        QAccessibleEvent reorder(window, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    for (int i = 0; i < static_cast<int>(now.size()); ++i) {
        if (now[i].child) {
            // The child controls read the label the page shows beside them.
            if (QWidget* child = surface.childWidget(static_cast<ChildControl>(*now[i].child)))
                child->setAccessibleName(QString::fromStdString(now[i].name));
            continue;
        }
        QAccessibleInterface* control = window->control(i, now);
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
            QAccessible::State changed;
            changed.checked = true;
            changed.pressed = true;
            changed.disabled = true;
            QAccessibleStateChangeEvent state(control, changed);
            QAccessible::updateAccessibility(&state);
        }
        if (now[i].focused && (before == nullptr || !before->focused) && host.hasFocus()) {
            QAccessibleEvent focus(control, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
    last = now;
}

} // namespace orbo::qt
