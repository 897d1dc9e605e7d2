// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../form/control.h"

#include <QAccessibleWidget>

#include <unordered_map>
#include <vector>

namespace variorbe::ui {

class ContainerWidget;

// A painted surface (the form or a Frame) seen by assistive technologies: a grouping
// named by the frame's caption whose children are, in reading order, its shown texts
// and pictures and its shown windowed controls. Hidden controls are left out.
class SurfaceAccessible : public QAccessibleWidget {
  public:
    explicit SurfaceAccessible(ContainerWidget* surface);
    ~SurfaceAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The interface of a painted Label or Image of this surface, made on first use.
    QAccessibleInterface* paintedInterface(const Control& c) const;

  private:
    struct Entry {
        QRect rect;
        const Control* painted; // a Label or an Image, or nullptr for a widget
        QWidget* widget;
    };
    const Control& container() const;
    std::vector<Entry> entries() const;
    QAccessibleInterface* interfaceOf(const Entry& e) const;

    mutable std::unordered_map<const Control*, QAccessible::Id> painted_;
};

} // namespace variorbe::ui
