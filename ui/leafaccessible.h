// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>

namespace variorbe::ui {

// An accessible element without children whose text is read, never written: a painted label, a
// menu item, a cursor of the chart, a cell, a peak of the periodogram.
class LeafAccessible : public QAccessibleInterface {
  public:
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

} // namespace variorbe::ui
