// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "science/timeline.h"

#include <QString>

#include <optional>
#include <vector>

namespace variorbe::paleo {

// One line of the comparison of the two cursors' dates, as written: a quantity with its unit,
// its value at A, at B, and B − A ("–" where a record has no value).
struct ComparisonRow {
    QString name;
    QString a;
    QString b;
    QString difference;
};

// What the panel writes and what screen readers say of the cursors' dates, in French, built
// from the moments alone.
struct Readout {
    // "Il y a 115 000 ans"; with B, "A : il y a 115 000 ans\nB : il y a 20 000 ans".
    QString heading;
    // One cursor: every value at its date, one per line. Two: where the perihelion falls at each.
    QString lines;
    // Two cursors only: each quantity at A and B and the difference, the perihelion's with its turns.
    std::vector<ComparisonRow> table;
    // Said when A moves, and when B moves or goes.
    QString spokenA;
    QString spokenB;
};

// `latitude` and `day` are those of the moments' insolation; `perihelionAdvance`, how far the perihelion
// turned from A to B, whole turns counted (science::perihelionAdvance): without it, the table leaves the
// difference out.
Readout readout(const science::Moment& a, const std::optional<science::Moment>& b, int latitude,
                science::SeasonDay day, const std::optional<double>& perihelionAdvance = std::nullopt);

} // namespace variorbe::paleo
