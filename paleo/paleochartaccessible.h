// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace variorbe::paleo {

class PaleoChart;

// Makes assistive technologies read the chart through PaleoChartAccessible, the A/B table through
// ComparisonTableAccessible and the periodogram's peaks through PeakListAccessible; once per program.
void installPanelAccessibility();

// Tells screen readers that cursor A or B moved: its sentence is told as its description, then the
// cursor takes the focus when `focus` (the chart has it and a screen reader is not on that cursor
// yet), then its value changes. Through the program's one announcement path.
void announceCursorMoved(PaleoChart* chart, bool b, bool focus);

// The curves of the 700 000-year panel as a chart whose first two children are its cursors,
// "Curseur A" and "Curseur B", each a slider whose value is its date in years before today and
// whose description is what the curves read there; B is hidden while it is not placed. The other
// children are the strips, each read as its title and the range of its scale.
class PaleoChartAccessible : public QAccessibleWidget {
  public:
    static constexpr int kCursors = 2;

    explicit PaleoChartAccessible(PaleoChart* chart);
    ~PaleoChartAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // The cursor moved last, while the chart has the keyboard.
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* cursor(bool b) const { return child(b ? 1 : 0); }

  private:
    PaleoChart* chart() const;

    // The two cursors, then one per strip shown, each made when first asked for; the teacher may
    // show more strips later.
    mutable std::vector<QAccessible::Id> children_;
};

} // namespace variorbe::paleo
