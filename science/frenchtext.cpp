// SPDX-License-Identifier: GPL-3.0-or-later
#include "frenchtext.h"

#include <algorithm>
#include <cmath>

namespace variorbe::science {

// Writes numbers, ages and latitudes as French text, the last two with the sign turned into words
// or a hemisphere letter. The number is formatted from its absolute value and the minus sign put
// back at the end, only if a non-zero digit survives the rounding.
QString frenchNumber(double value, int decimals) {
    QString digits = QString::number(std::abs(value), 'f', decimals);
    // -0,00 is written 0,00.
    const bool negative = value < 0 && std::any_of(digits.begin(), digits.end(),
                                                   [](QChar c) { return c >= u'1' && c <= u'9'; });
    qsizetype point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        digits[point] = QLatin1Char(',');
    } else {
        point = digits.size();
    }
    // Going leftwards, an insertion does not move the places still to come: 1234567 is cut at 4,
    // then at 1. Stopping at 0 avoids a leading space in "123".
    for (qsizetype i = point - 3; i > 0; i -= 3) {
        digits.insert(i, QChar(0x202F));
    }
    return negative ? QChar(0x2212) + digits : digits;
}

QString ageText(int age) {
    if (age == 0) {
        return QStringLiteral("aujourd'hui");
    }
    const QString years = frenchNumber(std::abs(age), 0) + QStringLiteral(" ans");
    return age > 0 ? QStringLiteral("il y a ") + years : QStringLiteral("dans ") + years;
}

QString latitudeText(int latitude) {
    if (latitude == 0) {
        return QStringLiteral("0°");
    }
    return QStringLiteral("%1° %2")
        .arg(std::abs(latitude))
        .arg(latitude > 0 ? QLatin1Char('N') : QLatin1Char('S'));
}

} // namespace variorbe::science
