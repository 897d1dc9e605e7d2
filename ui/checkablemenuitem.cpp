// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkablemenuitem.h"

#include <QAction>
#include <QMenu>
#include <QWindow>

namespace variorbe::ui {

// Presents one checkable menu action to assistive technologies as a check box, reading its name,
// place and state from the live QAction and QMenu at each call. menuOf() decides whether an action
// qualifies and finds the menu to pair it with. Both pointers are guarded and become null when
// their object is destroyed, so the methods test them before use. Toggling goes through the action
// interface and ends in the action's own trigger().
CheckableMenuItemAccessible::CheckableMenuItemAccessible(QMenu* menu, QAction* action)
    : menu_(menu), action_(action) {}

// An action that opens a submenu is refused even if checkable. When several menus show the action,
// the first one found is taken.
QMenu* CheckableMenuItemAccessible::menuOf(QAction* action) {
    if (action == nullptr || !action->isCheckable() || action->menu() != nullptr) {
        return nullptr;
    }
    for (QObject* o : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            return menu;
        }
    }
    return nullptr;
}

bool CheckableMenuItemAccessible::isValid() const {
    return menu_ != nullptr && action_ != nullptr;
}

QObject* CheckableMenuItemAccessible::object() const {
    return action_;
}

QWindow* CheckableMenuItemAccessible::window() const {
    return menu_ != nullptr ? menu_->windowHandle() : nullptr;
}

QAccessibleInterface* CheckableMenuItemAccessible::parent() const {
    return menu_ != nullptr ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
}

QString CheckableMenuItemAccessible::text(QAccessible::Text t) const {
    if (action_ == nullptr) {
        return {};
    }
    switch (t) {
    case QAccessible::Name: {
        QString name = action_->text();
        // "&&" is a written "&"; a single one marks the access key.
        name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        // By now each "&&" is held as the character 1, so only access key marks are removed: "Noir
        // && &Blanc" becomes "Noir & Blanc".
        name.remove(QLatin1Char('&'));
        name.replace(QChar(0x01), QLatin1Char('&'));
        return name;
    }
    case QAccessible::Accelerator:
        return action_->shortcut().toString(QKeySequence::NativeText);
    case QAccessible::Description:
        // QAction falls back on its text when no tool tip was set; the comparison keeps the name
        // from being read twice.
        return action_->toolTip() != text(QAccessible::Name) ? action_->toolTip() : QString();
    default:
        return {};
    }
}

QRect CheckableMenuItemAccessible::rect() const {
    if (menu_ == nullptr || action_ == nullptr) {
        return {};
    }
    const QRect r = menu_->actionGeometry(action_);
    // actionGeometry() is relative to the menu, while accessible rectangles are in screen
    // coordinates.
    return QRect(menu_->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State CheckableMenuItemAccessible::state() const {
    QAccessible::State s;
    if (menu_ == nullptr || action_ == nullptr) {
        s.invalid = true;
        return s;
    }
    s.invisible = !menu_->isVisible() || !action_->isVisible();
    s.focusable = true;
    s.focused = menu_->activeAction() == action_;
    s.disabled = !action_->isEnabled();
    s.checkable = true;
    s.checked = action_->isChecked();
    return s;
}

void* CheckableMenuItemAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The caller gets a bare void*, so the cast must pick the action interface's own base: its
    // address within the object can differ from `this`.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList CheckableMenuItemAccessible::actionNames() const {
    return action_ != nullptr && action_->isEnabled() ? QStringList{toggleAction()} : QStringList{};
}

void CheckableMenuItemAccessible::doAction(const QString& actionName) {
    // Accepts just what actionNames() offers: the toggle action, while the item is enabled.
    if (actionName == toggleAction() && action_ != nullptr && action_->isEnabled()) {
        action_->trigger();
    }
}

QStringList CheckableMenuItemAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName != toggleAction() || action_ == nullptr || action_->shortcut().isEmpty()) {
        return {};
    }
    return {action_->shortcut().toString(QKeySequence::NativeText)};
}

} // namespace variorbe::ui
