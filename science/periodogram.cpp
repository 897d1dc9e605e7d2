// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodogram.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace variorbe::science {

namespace {

constexpr int kOversampling = 16;
constexpr double kMainPeak = 0.1;
constexpr std::size_t kMostPeaks = 8;
// Below this share of the values' size, what varies is the arithmetic's rounding.
constexpr double kRounding = 1e-12;

// |Σ x_n e^(−2πi f n)|² / N, the phase turned by one rotation per value (written out: a
// product of std::complex checks for infinities at every step).
double power(const std::vector<double>& x, double frequency) {
    const double c = std::cos(2 * std::numbers::pi * frequency);
    const double s = -std::sin(2 * std::numbers::pi * frequency);
    double re = 1;
    double im = 0;
    double sumRe = 0;
    double sumIm = 0;
    for (double v : x) {
        sumRe += v * re;
        sumIm += v * im;
        const double next = re * c - im * s;
        im = re * s + im * c;
        re = next;
    }
    return (sumRe * sumRe + sumIm * sumIm) / double(x.size());
}

// The maximum of the power between two frequencies around a peak of the grid.
std::pair<double, double> refine(const std::vector<double>& x, double low, double high) {
    constexpr double golden = 0.6180339887498949;
    double a = low;
    double b = high;
    double c = b - golden * (b - a);
    double d = a + golden * (b - a);
    double pc = power(x, c);
    double pd = power(x, d);
    for (int i = 0; i < 30; ++i) {
        if (pc > pd) {
            b = d;
            d = c;
            pd = pc;
            c = b - golden * (b - a);
            pc = power(x, c);
        } else {
            a = c;
            c = d;
            pc = pd;
            d = a + golden * (b - a);
            pd = power(x, d);
        }
    }
    return pc > pd ? std::pair{c, pc} : std::pair{d, pd};
}

} // namespace

Spectrum periodogram(const std::vector<double>& values, double minPeriod, double maxPeriod) {
    Spectrum s;
    const std::size_t n = values.size();
    if (n < 3 || !(minPeriod > 0 && maxPeriod > minPeriod)) {
        return s;
    }
    // Least-squares line through the values, taken away, then the Hann taper.
    double meanT = double(n - 1) / 2;
    double meanX = 0;
    double largest = 0;
    for (double v : values) {
        meanX += v;
        largest = std::max(largest, std::abs(v));
    }
    meanX /= double(n);
    double sxt = 0;
    double stt = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxt += (double(i) - meanT) * (values[i] - meanX);
        stt += (double(i) - meanT) * (double(i) - meanT);
    }
    const double slope = sxt / stt;
    std::vector<double> x(n);
    double residual = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = values[i] - meanX - slope * (double(i) - meanT);
        residual += r * r;
        const double hann = std::sin(std::numbers::pi * double(i) / double(n - 1));
        x[i] = r * hann * hann;
    }
    // What is left of a constant or straight series is rounding: it has no period.
    if (!(std::sqrt(residual / double(n)) > kRounding * largest)) {
        return s;
    }

    const double fLow = 1 / maxPeriod;
    const double fHigh = 1 / minPeriod;
    const double df = 1 / (kOversampling * double(n));
    const auto count = std::size_t(std::ceil((fHigh - fLow) / df)) + 1;
    std::vector<double> freqs(count);
    std::vector<double> raw(count);
    for (std::size_t k = 0; k < count; ++k) {
        freqs[k] = std::min(fHigh, fLow + double(k) * df);
        raw[k] = power(x, freqs[k]);
    }
    double highest = *std::max_element(raw.begin(), raw.end());
    std::vector<std::pair<double, double>> found; // frequency, power
    // Only the maxima that may reach a main peak are located finely: a noisy record has hundreds.
    const double candidate = kMainPeak * highest / 2;
    const auto width = std::size_t(kOversampling);
    for (std::size_t k = 1; k + 1 < count; ++k) {
        if (raw[k] > raw[k - 1] && raw[k] >= raw[k + 1] && raw[k] >= candidate) {
            const auto from = raw.begin() + std::ptrdiff_t(k > width ? k - width : 0);
            const auto to = raw.begin() + std::ptrdiff_t(std::min(count, k + width + 1));
            if (raw[k] >= *std::max_element(from, to)) {
                found.push_back(refine(x, freqs[k - 1], freqs[k + 1]));
                highest = std::max(highest, found.back().second);
            }
        }
    }
    s.length = double(n);
    s.periods.reserve(count);
    s.powers.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        s.periods.push_back(1 / freqs[k]);
        s.powers.push_back(raw[k] / highest);
    }
    for (const auto& [f, p] : found) {
        if (p >= kMainPeak * highest) {
            s.peaks.push_back({1 / f, p / highest});
        }
    }
    std::sort(s.peaks.begin(), s.peaks.end(),
              [](const SpectralPeak& a, const SpectralPeak& b) { return a.power > b.power; });
    if (s.peaks.size() > kMostPeaks) {
        s.peaks.resize(kMostPeaks);
    }
    return s;
}

double periodStep(double period, double length) {
    const double halfWidth = period * period / (2 * length);
    return std::pow(10.0, std::floor(std::log10(halfWidth)));
}

} // namespace variorbe::science
