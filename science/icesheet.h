// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace variorbe::science {

// Two conceptual models of the ice sheets of the Northern Hemisphere, driven by summer insolation,
// integrated forward in time from 800 000 years ago (no ice, glaciation regime) with a step of
// 0,1 kyr, the forcing linear between its rows of 1 kyr. Times in kyr, ice in the models' own units
// (more ice, larger values).

// Imbrie & Imbrie (1980), "Modeling the climatic response to orbital variations", Science 207,
// 943-953: dy/dt = (x - y)/τ with x the insolation anomaly divided by its standard deviation,
// sign reversed (less sunshine, more ice); the ice grows slowly (τ = τm/(1 - b) while x > y) and
// melts fast (τm/(1 + b) otherwise).
struct ImbrieParameters {
    double tauM = 17; // kyr
    double b = 0.6;
    bool operator==(const ImbrieParameters&) const = default;
};

// Ganopolski (2024), "Toward generalized Milankovitch theory (GMT)", Climate of the Past 20, 151-185,
// doi:10.5194/cp-20-151-2024: ice volume v and a regime. Glaciation: v relaxes (τ1) to the stable
// equilibrium of the forcing f, v_g = 1 + √((f2 - f)/(f2 - f1)), or to 0, on either side of the unstable
// one v_u = 1 - √(…); above f2 only 0 remains, below f1 only v_g. Deglaciation: v falls at v_c/τ2.
// Glaciation turns to deglaciation when v > v_c while f is positive and rising — the ice sheet must
// have grown past a critical size before summer sunshine can melt it; back when f < f1.
struct GanopolskiParameters {
    double f1 = -16;  // W/m²
    double f2 = 16;   // W/m²
    double tau1 = 30; // kyr
    double tau2 = 10; // kyr
    double vc = 1.4;
    bool operator==(const GanopolskiParameters&) const = default;
};

struct IceSheetRun {
    // One value per 1000 years, from 800 000 years ago (index 0) to today.
    std::vector<double> ice;
    // Where the ice starts to melt for good, in years before today, oldest first: Ganopolski's switches
    // to deglaciation, Imbrie's steepest falls among the melts of at least 40 % of its range.
    std::vector<double> deglaciations;
};

inline constexpr int kModelOldest = 800000; // years before today

// The eight terminations of the last 800 000 years in the ocean's record, in years before today:
// I to VIII (Lisiecki & Raymo 2005, Paleoceanography 20, PA1003).
inline constexpr int kTerminations[] = {14000, 130000, 243000, 337000, 424000, 533000, 621000, 717000};
inline constexpr const char* kTerminationNames[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
inline constexpr double kModelStep = 0.1; // kyr

// `insolation`: W/m², one value per 1000 years from 800 000 years ago (index 0) to today; the models
// read its anomaly from its own mean.
IceSheetRun runImbrie(const std::vector<double>& insolation, const ImbrieParameters& p);
IceSheetRun runGanopolski(const std::vector<double>& insolation, const GanopolskiParameters& p);

// Pearson's r of two series of the same length; 0 when one of them does not vary.
double correlation(const std::vector<double>& a, const std::vector<double>& b);

} // namespace variorbe::science
