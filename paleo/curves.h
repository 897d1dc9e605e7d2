// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "science/timeline.h"

#include <QString>

#include <array>
#include <limits>
#include <optional>

namespace variorbe::paleo {

// How a curve is drawn from its data.
enum class Trace {
    Sampled, // the timeline's value every 1000 years (orbit, insolation)
    Record,  // a line through the record's own samples
    Climate, // the ice core: each pixel column red where interglacial, blue where glacial
};

// What the panel says and draws of one quantity. Every file of the panel reads its row here:
// a new curve is one row of `curves()` plus its data in science/. Texts are UTF-8.
struct Curve {
    science::Quantity quantity;
    Trace trace;

    // The strip: its title (the insolation's names %1 the latitude, %2 the day, %3 its λ), the
    // line beside it, and the lines under it (`explanationLines` of them).
    const char* title;
    const char* detail;
    const char* explanation;
    int explanationLines;
    // The box: its range of values, or fitted to the curve's own values with a margin of 8 % (at
    // least `fittedMargin`, and never below 0 for a curve that never is); upside down where more ice
    // reads lower, as on the sea level's; the value drawn as a dashed line and named on the scale
    // when inside; its share of the height; the decimals of the values written on its scale.
    double low;
    double high;
    bool fitted;
    double fittedMargin;
    bool reversed;
    double mark;
    double weight;
    int scaleDecimals;
    // 0xRRGGBB, and with "Contraste renforcé" a darker shade that stands out from white.
    unsigned colour;
    unsigned strongColour;
    // Drawn only from this age (years before today): the sea-level stack's younger values are an
    // artefact of the stack.
    double drawnFrom;

    // Names: in the menu of curves, in the list of the analysis of periods (with the source),
    // in the reading of the cursor, in a screen reader's sentence, in the A/B table (with the
    // unit), in file names (ASCII).
    const char* menuName;
    const char* analysisName;
    const char* readoutName;
    const char* spokenName;
    const char* tableName;
    const char* fileSlug;
    // A value as read: its decimals and the unit written after it.
    int readDecimals;
    const char* unit;

    // The spreadsheet column: its header (the insolation's names %1 the latitude, %2 the day)
    // and the decimals of its cells.
    const char* exportHeader;
    int exportDecimals;

    // Today's value, marked by an arrow at today's date where it lies far outside the record.
    std::optional<double> today;
    const char* todayText;
};

// One row per quantity, in the order of science::Quantity, which is the strips' order from the top.
const std::array<Curve, science::kQuantityCount>& curves();
const Curve& curve(science::Quantity q);

// Texts of a row as QStrings; those that name the latitude and the day filled in.
QString stripTitle(science::Quantity q, int latitude, science::SeasonDay day);
QString exportHeader(science::Quantity q, int latitude, science::SeasonDay day);
QString rowText(const char* utf8);

} // namespace variorbe::paleo
