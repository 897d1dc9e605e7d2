// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

#include <QHash>

namespace variorbe::paleo {

class ComparisonTable;

// Tells screen readers that the arrows moved to another cell of `table`.
void announceCurrentCell(ComparisonTable* table);

// The A/B table as a table a screen reader walks: a heading row (Grandeur, A, B, B − A), then one row
// per quantity, each cell read with its column's heading and its row's quantity. The cell the
// arrows are on is the focused child.
class ComparisonTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit ComparisonTableAccessible(ComparisonTable* table);
    ~ComparisonTableAccessible() override;

    void* interface_cast(QAccessible::InterfaceType t) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Row -1: the heading.
    QAccessibleInterface* cellAt(int row, int column) const override;
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

  private:
    ComparisonTable* table() const;

    mutable QHash<int, QAccessible::Id> cells_; // by (row + 1) * columns + column
};

} // namespace variorbe::paleo
