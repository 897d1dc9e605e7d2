// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readout.h"

#include <QWidget>

#include <vector>

namespace variorbe::paleo {

// The values of the two cursors' dates side by side, with their difference: one row per
// quantity, columns A, B and B − A. Painted rather than laid out as rich text, so that it
// follows the cursors without delay. Screen readers read it as a table (ComparisonTableAccessible),
// its text as its description; with the focus, the arrows walk its cells.
class ComparisonTable : public QWidget {
    Q_OBJECT
  public:
    explicit ComparisonTable(QWidget* parent);

    void setRows(std::vector<ComparisonRow> rows);
    // "Insolation (W/m²) : A 440,1 ; B 475,0 ; B − A 34,9", one line per row.
    QString text() const;
    int preferredHeight() const;

    static constexpr int kColumns = 4; // the quantity, A, B, B − A
    const std::vector<ComparisonRow>& rows() const { return rows_; }
    // A cell's text; row -1 is the heading.
    QString cell(int row, int column) const;
    QRect cellRect(int row, int column) const;
    // The cell the arrows are on, read by a screen reader as the table's focused child.
    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int lineHeight() const;
    int columnWidth() const;
    int namesWidth() const;

    std::vector<ComparisonRow> rows_;
    int currentRow_ = 0;
    int currentColumn_ = 0;
};

} // namespace variorbe::paleo
