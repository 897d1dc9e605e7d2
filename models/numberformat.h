// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

namespace variorbe {

// A number as the calculator shows it: no leading blank, no group separator,
// no trailing zeros, at most `significantDigits` digits, and the decimal
// separator of `locale` ("23,4" in French, "23.4" with a period locale).
QString writeNumber(double value, int significantDigits, const QLocale& locale = QLocale());

} // namespace variorbe
