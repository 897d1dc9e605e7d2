// SPDX-License-Identifier: GPL-3.0-or-later
#include "comparisontable.h"

#include "comparisontableaccessible.h"
#include "ui/accessibility.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace variorbe::paleo {

namespace {
// Draws named quantities with their values at A and B and the difference, and lets the keyboard
// move a current cell. New rows replace the old ones, pull the current cell back into range and
// pass the whole text to ui::tell; a key that moves the cell repaints its old and new places and
// announces it. The heading counts as row -1, so data row 0 lies one line down. Painting and
// cellRect use the same widths and line height, which keeps the frame on the drawn cell.
const QString kMinus =
    QStringLiteral("B") + QChar(0x00A0) + QChar(0x2212) + QChar(0x00A0) + QStringLiteral("A");
} // namespace

ComparisonTable::ComparisonTable(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Valeurs aux dates A et B et leur différence"));
    setFocusPolicy(Qt::StrongFocus);
}

void ComparisonTable::setRows(std::vector<ComparisonRow> rows) {
    rows_ = std::move(rows);
    // With the cursor on row 5 and only 3 new rows, it moves to row 2. The inner max gives 0 for
    // an empty list, as clamp needs an upper bound no lower than the lower one.
    currentRow_ = std::clamp(currentRow_, 0, std::max(0, int(rows_.size()) - 1));
    ui::tell(this, text());
    update();
}

// A position outside the table gives an empty string, not an out-of-range access.
QString ComparisonTable::cell(int row, int column) const {
    if (row == -1) {
        const QString heads[kColumns] = {QStringLiteral("Grandeur"), QStringLiteral("A"), QStringLiteral("B"),
                                         kMinus};
        return column >= 0 && column < kColumns ? heads[column] : QString();
    }
    if (row < 0 || std::size_t(row) >= rows_.size()) {
        return {};
    }
    const ComparisonRow& r = rows_[std::size_t(row)];
    switch (column) {
    case 0:
        return r.name;
    case 1:
        return r.a;
    case 2:
        return r.b;
    case 3:
        return r.difference;
    default:
        return {};
    }
}

int ComparisonTable::columnWidth() const {
    // Rounded down to whole pixels: a width of 400 gives 88 to each column of numbers and leaves
    // 136 for the names.
    return (width() * 22) / 100;
}

int ComparisonTable::namesWidth() const {
    // The names take what the three columns of numbers leave.
    return width() - 3 * columnWidth();
}

QRect ComparisonTable::cellRect(int row, int column) const {
    const int h = lineHeight();
    const int left = column == 0 ? 0 : namesWidth() + (column - 1) * columnWidth();
    return QRect(left, (row + 1) * h, column == 0 ? namesWidth() : columnWidth(), h);
}

void ComparisonTable::keyPressEvent(QKeyEvent* event) {
    int row = currentRow_;
    int column = currentColumn_;
    switch (event->key()) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        ++column;
        break;
    case Qt::Key_Home:
        column = 0;
        break;
    case Qt::Key_End:
        column = kColumns - 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepted even when the cell is already at the edge, so the key does not go on to the parent
    // widget.
    event->accept();
    row = std::clamp(row, 0, std::max(0, int(rows_.size()) - 1));
    column = std::clamp(column, 0, kColumns - 1);
    if (row == currentRow_ && column == currentColumn_) {
        return;
    }
    // Asked for before the cursor moves, so that the old cell is repainted without its frame; the
    // second update covers the new cell.
    update(cellRect(currentRow_, currentColumn_));
    currentRow_ = row;
    currentColumn_ = column;
    update(cellRect(currentRow_, currentColumn_));
    announceCurrentCell(this);
}

void ComparisonTable::focusInEvent(QFocusEvent* event) {
    // The frame is drawn only with the focus, so gaining or losing it needs a repaint.
    update();
    QWidget::focusInEvent(event);
}

void ComparisonTable::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

QString ComparisonTable::text() const {
    QStringList lines;
    for (const ComparisonRow& r : rows_) {
        // A single arg() call fills all the places at once, so a percent sign and digit inside a
        // name or value is not taken for a place.
        lines << QStringLiteral("%1 : A %2 ; B %3 ; %4 %5").arg(r.name, r.a, r.b, kMinus, r.difference);
    }
    return lines.join(QLatin1Char('\n'));
}

int ComparisonTable::lineHeight() const {
    return fontMetrics().height();
}

int ComparisonTable::preferredHeight() const {
    // One line more than the rows, for the heading.
    return lineHeight() * int(rows_.size() + 1);
}

void ComparisonTable::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().windowText().color());
    const int column = columnWidth();
    const int names = namesWidth();
    const int h = lineHeight();
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const QString heads[] = {QStringLiteral("A"), QStringLiteral("B"), kMinus};
    for (int c = 0; c < 3; ++c) {
        p.drawText(QRect(names + c * column, 0, column, h), Qt::AlignRight | Qt::AlignVCenter, heads[c]);
    }
    p.setFont(font());
    int y = h;
    for (const ComparisonRow& r : rows_) {
        p.drawText(QRect(0, y, names, h), Qt::AlignLeft | Qt::AlignVCenter, r.name);
        const QString* cells[] = {&r.a, &r.b, &r.difference};
        for (int c = 0; c < 3; ++c) {
            p.drawText(QRect(names + c * column, y, column, h), Qt::AlignRight | Qt::AlignVCenter, *cells[c]);
        }
        y += h;
    }
    // The cell the arrows are on, while the table has the keyboard.
    if (hasFocus() && !rows_.empty()) {
        // At least one pixel thick, more with a large font. The rectangle is drawn half a pen
        // width inside the cell, so the stroke stays within the area that keyPressEvent repaints.
        const int w = std::max(1, fontMetrics().height() / 8);
        QPen pen(palette().color(QPalette::Highlight), w);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(
            QRectF(cellRect(currentRow_, currentColumn_)).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
    }
}

} // namespace variorbe::paleo
