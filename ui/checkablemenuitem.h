// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "leafaccessible.h"

#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenu;

namespace variorbe::ui {

// A checkable item of a drop-down menu ("Contraste renforcé", a curve of "Courbes affichées…") read as
// a check box: Qt 6.4's AT-SPI bridge sends a menu item's "checked" state but neither its role nor
// "checkable", so a screen reader says "coché" and never "non coché". Made by the program's factory for
// a checkable action shown in a menu; Qt's own item serves every other.
class CheckableMenuItemAccessible : public LeafAccessible, public QAccessibleActionInterface {
  public:
    CheckableMenuItemAccessible(QMenu* menu, QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // The menu that shows `action`, when it is a checkable item of one.
    static QMenu* menuOf(QAction* action);

  private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

} // namespace variorbe::ui
