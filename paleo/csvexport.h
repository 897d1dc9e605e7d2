// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "science/timeline.h"

#include <QByteArray>
#include <QString>

namespace variorbe::paleo {

// The spreadsheet file: one header line naming the latitude and day of the insolation,
// then one row per 1000 years from today to 800 000 years ago; UTF-8 with a byte-order
// mark, ';' between cells, decimal comma, no thousands separator, an empty cell where a
// record has no value. One column per curve of the panel, in its order.
// The models of the ice sheets with the timeline's parameters, at its latitude and day.
QByteArray exportCsv(const science::Timeline& timeline);
// The same with the models' published parameters.
QByteArray exportCsv(const science::PaleoData& data, int latitude, science::SeasonDay day);
// "variorbe-700000-ans-65N-solstice-juin.csv"
QString exportFileName(int latitude, science::SeasonDay day);

} // namespace variorbe::paleo
