// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "science/timeline.h"

#include <QString>

#include <vector>

namespace variorbe::paleo {

// A model of the ice sheets set against a record of the ice ages, over the analysis window (between
// the cursors, or the whole 0-800 ka without B): how closely they vary together, and which of the
// record's terminations the model melts at.
struct IceComparison {
    double r = 0;
    int newest = 0; // the years both have values, before today
    int oldest = 0;
    int count = 0; // values compared, one per 1000 years
    // The terminations (indexes in science::kTerminations) where the model starts to melt between
    // 12 000 years before and 8 000 years after.
    std::vector<int> found;
    // "corrélation avec le δ¹⁸O : r = 0,81 (de 0 à 800 000 ans)" and the terminations found, in French.
    QString text;
    // The same in a few words, beside the model's strip: "r = 0,81 avec le δ¹⁸O benthique, 8 terminaisons sur
    // 8".
    QString note;
};

// The records a model can be set against, and how each reads "more ice": δ¹⁸O up, sea level and
// temperature down.
const std::vector<science::Quantity>& iceRecords();
// Those of them whose file could be read, in the same order.
std::vector<science::Quantity> readableIceRecords(const science::PaleoData& data);
IceComparison compareIce(const science::Timeline& timeline, science::Quantity model, science::Quantity record,
                         int newest, int oldest);

} // namespace variorbe::paleo
