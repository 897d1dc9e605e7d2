// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace variorbe::science {

// One peak of a spectrum: its period (in steps of the series) and its power relative to
// the highest point of the spectrum.
struct SpectralPeak {
    double period;
    double power;
};

// The spectral power of a series against period, from the longest period to the shortest.
struct Spectrum {
    std::vector<double> periods;
    std::vector<double> powers;      // relative: 1 at the highest point
    std::vector<SpectralPeak> peaks; // the main peaks, strongest first
};

// The periodogram of `values`, evenly spaced one step apart, between `minPeriod` and
// `maxPeriod` steps: the squared modulus of its Fourier sum with the mean and the linear
// trend removed, on a frequency grid sixteen times finer than the series' resolution,
// each peak then located on the continuous sum. Untapered, so that neighbouring
// periods of the precession (23.7 and 22.4 kyr over 800 kyr) stay apart. A main peak is
// a local maximum reaching a tenth of the highest, which leaves out the side lobes of
// the strongest. Fewer than 3 values give an empty spectrum.
Spectrum periodogram(const std::vector<double>& values, double minPeriod, double maxPeriod);

} // namespace variorbe::science
