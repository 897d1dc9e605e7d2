// SPDX-License-Identifier: GPL-3.0-or-later
#include "numberformat.h"

namespace variorbe {

QString writeNumber(double value, int significantDigits, const QLocale& locale) {
    // Plain digits from the C locale, then only the separator taken from the user's locale.
    QString text = QString::number(value, 'g', significantDigits);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

} // namespace variorbe
