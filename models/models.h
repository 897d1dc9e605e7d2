// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace variorbe {

class App;

// Handlers of the day-length calculator and distance-energy plot.
void installCalculator(App& app);
void installEnergyPlot(App& app);

} // namespace variorbe
