// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace variorbe::paleo {

class PaleoChart;

// Makes assistive technologies read the chart through PaleoChartAccessible; once per program.
void installChartAccessibility();

// The curves of the 700 000-year panel as a slider whose value is the cursor's date
// ("il y a 115 000 ans") and whose description is what the curves read there; its
// children are the strips, each read as its title and the range of its scale.
class PaleoChartAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit PaleoChartAccessible(PaleoChart* chart);
    ~PaleoChartAccessible() override;

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    PaleoChart* chart() const;

    // One per strip shown, made when first asked for; the teacher may show more strips later.
    mutable std::vector<QAccessible::Id> strips_;
};

} // namespace variorbe::paleo
