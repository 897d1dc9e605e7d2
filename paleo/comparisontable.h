// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readout.h"

#include <QWidget>

#include <vector>

namespace variorbe::paleo {

// The values of the two cursors' dates side by side, with their difference: one row per
// quantity, columns A, B and B − A. Painted rather than laid out as rich text, so that it
// follows the cursors without delay; its text is given to screen readers.
class ComparisonTable : public QWidget {
    Q_OBJECT
  public:
    explicit ComparisonTable(QWidget* parent);

    void setRows(std::vector<ComparisonRow> rows);
    // "Insolation (W/m²) : A 440,1 ; B 475,0 ; B − A 34,9", one line per row.
    QString text() const;
    int preferredHeight() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int lineHeight() const;

    std::vector<ComparisonRow> rows_;
};

} // namespace variorbe::paleo
