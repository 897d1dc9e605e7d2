// SPDX-License-Identifier: GPL-3.0-or-later
#include "readout.h"

#include "curves.h"
#include "science/frenchtext.h"

#include <QStringList>

#include <cmath>

namespace variorbe::paleo {

namespace {

using science::Moment;
using science::Quantity;

// A quantity of the A/B table: its values and how much it changed from A to B.
struct Compared {
    // Also the first column as written; curve names come from rowText, the perihelion's is set by
    // hand.
    QString name;
    std::optional<double> a;
    std::optional<double> b;
    // Used for A, B and the difference alike, so the three cells of a row line up in precision.
    int decimals;
    // Empty when either date has no value, and for the perihelion when no advance was given.
    std::optional<double> difference;
};

// The unit follows the number directly, so any space between them has to come from the unit's own
// text. A missing value gets words and no unit.
QString valueText(const Curve& c, const std::optional<double>& v) {
    return v ? science::frenchNumber(*v, c.readDecimals) + rowText(c.unit) : QStringLiteral("pas de mesure");
}

// The ice core's own verdict beside its temperature.
QString verdict(const Moment& m, const QString& glacial, const QString& interglacial) {
    // Three outcomes: no verdict at this date gives an empty string, which callers append without
    // a test; otherwise the inner value picks the text. The callers' texts carry their own
    // brackets or comma.
    return m.interglacial ? (*m.interglacial ? interglacial : glacial) : QString();
}

// Where the Earth passes nearest the Sun, as the sketch shows it: the Sun's longitude then, counted from
// the March equinox like the panel's days.
QString perihelionLine(const Moment& m) {
    return QStringLiteral("Périhélie : Soleil à λ = %1°, %2")
        .arg(science::frenchNumber(m.orbit.sunAtPerihelion(), 1), science::perihelionOffsetText(m.orbit));
}

// Follows the order of curves(), one line each, with the perihelion slipped in after the
// obliquity.
QString readingLines(const Moment& m) {
    QStringList lines;
    for (const Curve& c : curves()) {
        QString line = rowText(c.readoutName) + QStringLiteral(" : ") + valueText(c, m.value(c.quantity));
        if (c.trace == Trace::Climate) {
            line += verdict(m, QStringLiteral(" (glaciaire)"), QStringLiteral(" (interglaciaire)"));
        }
        lines << line;
        // The perihelion sets the sign of the climatic precession read next.
        if (c.quantity == Quantity::Obliquity) {
            lines << perihelionLine(m);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// One sentence for a screen reader: the age, then each curve's spoken name and value, parted by
// semicolons. Verdicts come after a comma here, where the written lines use brackets.
QString said(const Moment& m, int latitude, science::SeasonDay day) {
    QStringList parts;
    for (const Curve& c : curves()) {
        QString part = rowText(c.spokenName) + QLatin1Char(' ') + valueText(c, m.value(c.quantity));
        // Insolation is the one value spoken with the latitude and day it was computed for.
        if (c.quantity == Quantity::Insolation) {
            part +=
                QStringLiteral(" à %1, %2").arg(science::latitudeText(latitude), science::seasonName(day));
        }
        if (c.trace == Trace::Climate) {
            part += verdict(m, QStringLiteral(", glaciaire"), QStringLiteral(", interglaciaire"));
        }
        parts << part;
    }
    return science::ageText(m.age) + QStringLiteral(" : ") + parts.join(QStringLiteral(" ; ")) +
           QLatin1Char('.');
}

// Works in two passes: the numbers of every row first, then their text, so that a missing value
// becomes a dash in one place only.
std::vector<ComparisonRow> comparison(const Moment& a, const Moment& b,
                                      const std::optional<double>& perihelionAdvance) {
    std::vector<Compared> compared;
    for (const Curve& c : curves()) {
        const std::optional<double> va = a.value(c.quantity);
        const std::optional<double> vb = b.value(c.quantity);
        // The difference is B − A on the unrounded values and is rounded by itself. With one
        // decimal, 1.04 and 1.16 are written 1,0 and 1,2 but their difference 0,1.
        compared.push_back({rowText(c.tableName), va, vb, c.readDecimals,
                            va && vb ? std::optional(*vb - *va) : std::nullopt});
        // With the perihelion at 350° for A and 10° for B, a subtraction would give −340°, though
        // it may have advanced by 20° or by 380°.
        if (c.quantity == Quantity::Obliquity) {
            // Two values of an angle do not tell how many turns lie between them: the turns are counted
            // along the way, or not given.
            compared.push_back({QStringLiteral("λ périhélie (°)"), a.orbit.sunAtPerihelion(),
                                b.orbit.sunAtPerihelion(), 1, perihelionAdvance});
        }
    }
    const auto cell = [](const std::optional<double>& v, int decimals) {
        return v ? science::frenchNumber(*v, decimals) : QStringLiteral("–");
    };
    std::vector<ComparisonRow> rows;
    for (const Compared& r : compared) {
        rows.push_back(
            {r.name, cell(r.a, r.decimals), cell(r.b, r.decimals), cell(r.difference, r.decimals)});
    }
    return rows;
}

// The perihelion of both dates, said once when both fall near the same solstice or equinox.
QString perihelionOfBoth(const Moment& a, const Moment& b) {
    const science::PerihelionOffset pa = science::perihelionOffset(a.orbit);
    const science::PerihelionOffset pb = science::perihelionOffset(b.orbit);
    // Same season and same side of it; an offset of exactly 0 days counts as after. Offsets of −5
    // and −12 days from the March equinox share one phrase, −5 and +3 do not.
    const bool together = pa.season == pb.season && (pa.days < 0) == (pb.days < 0);
    // Needed only for the French article, "l'" before équinoxe and "le " before solstice. Reading
    // A's season is enough, since the article is used only when both seasons agree.
    const bool equinox =
        pa.season == science::SeasonDay::MarchEquinox || pa.season == science::SeasonDay::SeptemberEquinox;
    // The sign is dropped from the day counts because "avant" or "après" already tells it. %4 and
    // %5 touch, so the article brings its own space.
    const QString perihelion =
        together
            ? QStringLiteral("A %1 j, B %2 j %3 %4%5")
                  .arg(std::lround(std::abs(pa.days)))
                  .arg(std::lround(std::abs(pb.days)))
                  .arg(pa.days < 0 ? QStringLiteral("avant") : QStringLiteral("après"),
                       equinox ? QStringLiteral("l'") : QStringLiteral("le "), science::seasonName(pa.season))
            : QStringLiteral("A %1 ; B %2")
                  .arg(science::perihelionOffsetText(a.orbit), science::perihelionOffsetText(b.orbit));
    return QStringLiteral("λ périhélie : longitude du Soleil au périhélie, depuis l'équinoxe de mars. "
                          "Périhélie : %1.")
        .arg(perihelion);
}

} // namespace

// Without B the table stays empty and the lines list A's values; with B the values move to the
// table and the lines keep only the perihelion.
Readout readout(const Moment& a, const std::optional<Moment>& b, int latitude, science::SeasonDay day,
                const std::optional<double>& perihelionAdvance) {
    Readout r;
    if (!b) {
        const QString age = science::ageText(a.age);
        // ageText starts in lower case, as the two-cursor heading needs after "A : "; standing
        // alone, its first letter is raised.
        r.heading = age.left(1).toUpper() + age.mid(1);
        r.lines = readingLines(a);
        r.spokenA = said(a, latitude, day);
        // Set in every one-cursor readout, whether or not B was there before, so the caller
        // decides when to speak it.
        r.spokenB = QStringLiteral("Curseur B retiré.");
        return r;
    }
    r.heading = QStringLiteral("A : ") + science::ageText(a.age) + QStringLiteral("\nB : ") +
                science::ageText(b->age);
    r.lines = perihelionOfBoth(a, *b);
    r.table = comparison(a, *b, perihelionAdvance);
    r.spokenA = QStringLiteral("Curseur A, ") + said(a, latitude, day);
    // The gap is spoken without direction, in whole years: A at 115 000 and B at 20 000 give 95
    // 000.
    r.spokenB = QStringLiteral("Curseur B, ") + said(*b, latitude, day) +
                QStringLiteral(" De A à B : %1 ans.").arg(science::frenchNumber(std::abs(b->age - a.age), 0));
    return r;
}

} // namespace variorbe::paleo
