// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../form/control.h"
#include "leafaccessible.h"

#include <QAccessibleInterface>
#include <QPointer>

namespace variorbe::ui {

class ContainerWidget;

// A Label's text or an Image's picture, drawn on a surface rather than being a widget.
class PaintedAccessible : public LeafAccessible {
  public:
    PaintedAccessible(ContainerWidget* surface, const Control& c);

    const Control& control() const { return control_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

  private:
    QPointer<ContainerWidget> surface_;
    const Control& control_;
};

} // namespace variorbe::ui
