// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace variorbe::science {

// Numbers as a French reader expects them: decimal comma, a narrow no-break space
// between thousands ("115 000") and a true minus sign.
QString frenchNumber(double value, int decimals);
// "il y a 115 000 ans", "aujourd'hui", "dans 20 000 ans"; `age` in years before today.
QString ageText(int age);
// "65° N", "0°", "30° S".
QString latitudeText(int latitude);

} // namespace variorbe::science
