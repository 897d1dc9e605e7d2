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
    double length = 0;               // steps of the series analysed: its resolution is 1/length
};

// The periodogram of `values`, evenly spaced one step apart, between `minPeriod` and
// `maxPeriod` steps: the squared modulus of the Fourier sum of the values with the mean and
// the linear trend removed, then tapered by a Hann window, on a frequency grid sixteen times
// finer than the series' resolution, each peak then located on the continuous sum.
// Untapered, the abrupt ends of a window give a strong cycle side lobes that reach a tenth
// of the highest and pass for cycles; the Hann window brings them under a thousandth of
// their peak and still keeps the periods of the precession (23.7 and 22.4 kyr over 800 kyr)
// apart. A main peak reaches a tenth of the highest and stands above everything within one
// resolution width (1/length in frequency) on either side. Fewer than 3 values, or values
// that do not vary around their trend, give an empty spectrum.
Spectrum periodogram(const std::vector<double>& values, double minPeriod, double maxPeriod);

// The periods the program analyses, in thousands of years: from well under the precession's 19 to past
// the eccentricity's 405, or up to the window's length when it is shorter.
inline constexpr double kShortestAnalysedPeriod = 10;
inline constexpr double kLongestAnalysedPeriod = 500;

// How finely a series of `length` steps places a period: the step, a power of ten, of the
// first significant digit of half its resolution width, period² / (2 length). Written to
// that step, the last digit of the period is the first uncertain one, as for a measure.
double periodStep(double period, double length);

} // namespace variorbe::science
