// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace variorbe::paleo {

class PeriodogramView;

// Tells screen readers that the arrows moved to another peak of `view`.
void announceCurrentPeak(PeriodogramView* view);

// The periodogram as a list a screen reader walks item by item: one item per main peak, strongest
// first ("≈ 94 ka, hauteur 100 %"); the title, the window and why there is no spectrum stay in its
// description. The peak the arrows are on is the focused child.
class PeakListAccessible : public QAccessibleWidget {
  public:
    explicit PeakListAccessible(PeriodogramView* view);
    ~PeakListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

  private:
    PeriodogramView* view() const;

    mutable std::vector<QAccessible::Id> items_;
};

} // namespace variorbe::paleo
