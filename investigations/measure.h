// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "investigation.h"

#include "science/timeline.h"

#include <optional>
#include <utility>

namespace variorbe::investigations {

// Puts the timeline in the step's situation: cursors, latitude, day, the models' parameters.
void applySituation(const Situation& s, science::Timeline& timeline);

// The window a step's analysis covers: between A and B, or 0 to 800 000 years without B; ages
// before today, the newest first. The same as the panel's analysis of periods.
std::pair<int, int> windowOf(const Situation& s);

// What the panel gives for `m` with the timeline in the step's situation; nullopt where the curve
// has no values there (a record whose file could not be read, a difference without B).
std::optional<double> measure(const Measure& m, const Situation& s, const science::Timeline& timeline);

} // namespace variorbe::investigations
