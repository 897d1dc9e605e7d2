// SPDX-License-Identifier: GPL-3.0-or-later
#include "comparisontableaccessible.h"

#include "comparisontable.h"
#include "ui/accessibility.h"
#include "ui/leafaccessible.h"

#include <QPointer>
#include <QWindow>

namespace variorbe::paleo {

namespace {

// One cell, or one heading of a column.
class CellAccessible : public ui::LeafAccessible, public QAccessibleTableCellInterface {
  public:
    // Row -1 stands for the heading, as in ComparisonTable::cell(). The table is held by a
    // QPointer because Qt's accessibility cache can keep this object after the widget is
    // destroyed; the pointer then turns null and isValid() answers false.
    CellAccessible(ComparisonTable* table, int row, int column) : table_(table), row_(row), column_(column) {}

    bool isValid() const override { return table_ != nullptr; }
    // No QObject backs a cell, so Qt can't find or release it through one: the table registers
    // each cell by id and deletes it itself.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return table_ != nullptr ? table_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return table_ != nullptr ? QAccessible::queryAccessibleInterface(table_.data()) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && table_ != nullptr ? table_->cell(row_, column_) : QString();
    }
    QRect rect() const override {
        if (table_ == nullptr) {
            return {};
        }
        const QRect r = table_->cellRect(row_, column_);
        // cellRect() is in the widget's coordinates while screen readers expect screen ones; only
        // the corner needs converting.
        return QRect(table_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        if (row_ == -1) {
            return QAccessible::ColumnHeader;
        }
        return column_ == 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = row_ >= 0;
        // A cell stays cached when setRows() shortens the table: with 5 rows left, an old cell of
        // row 6 reports itself invisible. The cast to int matters for the headings, since -1
        // compared with an unsigned size would become a huge number and hide them.
        s.invisible = table_ == nullptr || !table_->isVisible() || row_ >= int(table_->rows().size());
        s.focused = table_ != nullptr && table_->hasFocus() && table_->currentRow() == row_ &&
                    table_->currentColumn() == column_;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast moves the pointer to the table-cell base. With two base classes, a plain `this`
        // turned into void* could point at the wrong one.
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                    : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return row_ >= 0 ? QList<QAccessibleInterface*>{tableInterface()->cellAt(-1, column_)}
                         : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        // Column 0 is itself the row's header, so it has none, and neither do the headings.
        return row_ >= 0 && column_ > 0 ? QList<QAccessibleInterface*>{tableInterface()->cellAt(row_, 0)}
                                        : QList<QAccessibleInterface*>{};
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

  private:
    QAccessibleTableInterface* tableInterface() const { return parent()->tableInterface(); }

    QPointer<ComparisonTable> table_;
    int row_;
    int column_;
};

} // namespace

void announceCurrentCell(ComparisonTable* table) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table);
    // focusChild() is null while the table lacks the focus, so nothing is announced then.
    QAccessibleInterface* cell = iface != nullptr ? iface->focusChild() : nullptr;
    if (cell != nullptr) {
        QAccessibleEvent focused(cell, QAccessible::Focus);
        ui::announce(focused);
    }
}

ComparisonTableAccessible::ComparisonTableAccessible(ComparisonTable* table)
    : QAccessibleWidget(table, QAccessible::Table) {}

// Cells belong to Qt's cache once registered and have no QObject whose end would release them, so
// their ids are deleted here.
ComparisonTableAccessible::~ComparisonTableAccessible() {
    for (QAccessible::Id id : std::as_const(cells_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

ComparisonTable* ComparisonTableAccessible::table() const {
    return static_cast<ComparisonTable*>(widget());
}

void* ComparisonTableAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

int ComparisonTableAccessible::columnCount() const {
    return ComparisonTable::kColumns;
}

int ComparisonTableAccessible::rowCount() const {
    return int(table()->rows().size());
}

// The heading row first, then the cells row by row.
int ComparisonTableAccessible::childCount() const {
    return (rowCount() + 1) * columnCount();
}

QAccessibleInterface* ComparisonTableAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // The inverse of indexOfChild(). Index 6 gives 6 / 4 - 1 = row 0 and 6 % 4 = column 2, the
    // value of B.
    return cellAt(index / columnCount() - 1, index % columnCount());
}

// Makes a cell on first request, then returns the same one. Cells read their text from the table
// when asked, so they needn't be rebuilt after setRows().
QAccessibleInterface* ComparisonTableAccessible::cellAt(int row, int column) const {
    if (row < -1 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    // The key equals the child index: row 0, column 2 gives (0 + 1) * 4 + 2 = 6. It depends on the
    // fixed column count only, so keys stay right when the number of rows changes.
    const int key = (row + 1) * columnCount() + column;
    auto it = cells_.find(key);
    if (it == cells_.end()) {
        it = cells_.insert(
            key, QAccessible::registerAccessibleInterface(new CellAccessible(table(), row, column)));
    }
    return QAccessible::accessibleInterface(*it);
}

int ComparisonTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
    auto* cell = child != nullptr ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    // A cell of another table also has a row and a column; the parent check keeps it from getting
    // an index here.
    if (cell == nullptr || child->parent() != this) {
        return -1;
    }
    return (cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
}

QAccessibleInterface* ComparisonTableAccessible::childAt(int x, int y) const {
    const QPoint p = table()->mapFromGlobal(QPoint(x, y));
    for (int row = -1; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (table()->cellRect(row, column).contains(p)) {
                return cellAt(row, column);
            }
        }
    }
    return nullptr;
}

QAccessibleInterface* ComparisonTableAccessible::focusChild() const {
    // With no rows, the current row 0 fails the bounds check of cellAt() and the result is null.
    return table()->hasFocus() ? cellAt(table()->currentRow(), table()->currentColumn()) : nullptr;
}

QString ComparisonTableAccessible::columnDescription(int column) const {
    return table()->cell(-1, column);
}

QString ComparisonTableAccessible::rowDescription(int row) const {
    return table()->cell(row, 0);
}

} // namespace variorbe::paleo
