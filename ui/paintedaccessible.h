// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../form/control.h"

#include <QAccessibleInterface>
#include <QPointer>

namespace variorbe::ui {

class ContainerWidget;

// A Label's text or an Image's picture, drawn on a surface rather than being a widget.
class PaintedAccessible : public QAccessibleInterface {
  public:
    PaintedAccessible(ContainerWidget* surface, const Control& c);

    const Control& control() const { return control_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

  private:
    QPointer<ContainerWidget> surface_;
    const Control& control_;
};

} // namespace variorbe::ui
