// SPDX-License-Identifier: GPL-3.0-or-later
#include "comparisontable.h"

#include <QPainter>

namespace variorbe::paleo {

namespace {
const QString kMinus =
    QStringLiteral("B") + QChar(0x00A0) + QChar(0x2212) + QChar(0x00A0) + QStringLiteral("A");
} // namespace

ComparisonTable::ComparisonTable(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Valeurs aux dates A et B et leur différence"));
}

void ComparisonTable::setRows(std::vector<ComparisonRow> rows) {
    rows_ = std::move(rows);
    setAccessibleDescription(text());
    update();
}

QString ComparisonTable::text() const {
    QStringList lines;
    for (const ComparisonRow& r : rows_) {
        lines << QStringLiteral("%1 : A %2 ; B %3 ; %4 %5").arg(r.name, r.a, r.b, kMinus, r.difference);
    }
    return lines.join(QLatin1Char('\n'));
}

int ComparisonTable::lineHeight() const {
    return fontMetrics().height();
}

int ComparisonTable::preferredHeight() const {
    return lineHeight() * int(rows_.size() + 1);
}

void ComparisonTable::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().windowText().color());
    // The names take what the three columns of numbers leave.
    const int column = (width() * 22) / 100;
    const int names = width() - 3 * column;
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
}

} // namespace variorbe::paleo
