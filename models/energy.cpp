// SPDX-License-Identifier: GPL-3.0-or-later
#include "energy.h"

namespace variorbe::energy {

// Turns a distance into a plotted point's corner: distance 2 gives 1140 and 4998.75.
double pointLeft(int distance) {
    return distance * 180 + 780;
}

double pointTop(int distance) {
    return 6465 - 5865.0 / (double(distance) * distance);
}

} // namespace variorbe::energy
