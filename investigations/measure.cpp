// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure.h"

#include "science/periodogram.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace variorbe::investigations {

namespace {

using science::Quantity;
using science::Timeline;

// A top is looked for this far on either side of the date a step gives.
constexpr int kTopReach = 10000;

// Both ends are included and dates without a value are skipped, so the result may be shorter than
// the window or empty. `newest` must not exceed `oldest`, which windowOf() ensures.
std::vector<double> valuesBetween(const Timeline& t, Quantity q, int newest, int oldest) {
    std::vector<double> out;
    for (int age = newest; age <= oldest; age += Timeline::kStep) {
        if (const std::optional<double> v = t.valueAt(q, age)) {
            out.push_back(*v);
        }
    }
    return out;
}

// The comparison is strict and goes from recent to old, so of two equal tops the more recent is
// kept. Gives nothing when no date in reach has a value.
std::optional<int> topNear(const Timeline& t, Quantity q, int age) {
    std::optional<int> best;
    double highest = 0;
    for (int a = age - kTopReach; a <= age + kTopReach; a += Timeline::kStep) {
        const std::optional<double> v = t.valueAt(q, a);
        if (v && (!best || *v > highest)) {
            best = a;
            highest = *v;
        }
    }
    return best;
}

// Periods are counted in samples here, not years; period() multiplies them by kStep. The longest
// one searched is capped at the number of samples in the window.
science::Spectrum spectrumOf(const Timeline& t, Quantity q, const Situation& s) {
    const auto [newest, oldest] = windowOf(s);
    const science::Resampled r = science::resample(t, q, newest, oldest);
    return science::periodogram(r.values, science::kShortestAnalysedPeriod,
                                std::min(science::kLongestAnalysedPeriod, double(r.values.size())));
}

std::optional<double> period(const Measure& m, const science::Spectrum& spectrum) {
    if (spectrum.peaks.empty()) {
        return std::nullopt;
    }
    // Compares ratios rather than differences: for a wanted period of 40000 years, peaks at 20000
    // and 80000 are equally far. It divides by m.number, so it is called only when a period was
    // given.
    const auto distance = [&](const science::SpectralPeak& p) {
        return std::abs(std::log(p.period * Timeline::kStep / m.number));
    };
    const science::SpectralPeak& chosen =
        m.near ? *std::min_element(spectrum.peaks.begin(), spectrum.peaks.end(),
                                   [&](const auto& a, const auto& b) { return distance(a) < distance(b); })
               : spectrum.peaks.front();
    // Without a period to look near, the first peak is taken, which relies on the strongest being
    // listed first.
    return chosen.period * Timeline::kStep;
}

// The height a pupil reads near period `p`: the highest point within half the resolution around it.
std::optional<double> powerNear(const science::Spectrum& spectrum, double p) {
    std::optional<double> best;
    // The period in years becomes a frequency in cycles per sample, the unit of 1 / periods[i].
    const double f = Timeline::kStep / p;
    for (std::size_t i = 0; i < spectrum.periods.size(); ++i) {
        if (std::abs(1 / spectrum.periods[i] - f) <= 0.5 / spectrum.length) {
            best = std::max(best.value_or(0.0), spectrum.powers[i]);
        }
    }
    return best;
}

// A date counts only when both curves have a value, which keeps x and y paired. Fewer than two
// pairs give no result.
std::optional<double> correlation(const Timeline& t, Quantity a, Quantity b, int newest, int oldest) {
    std::vector<double> x;
    std::vector<double> y;
    for (int age = newest; age <= oldest; age += Timeline::kStep) {
        const std::optional<double> u = t.valueAt(a, age);
        const std::optional<double> v = t.valueAt(b, age);
        if (u && v) {
            x.push_back(*u);
            y.push_back(*v);
        }
    }
    if (x.size() < 2) {
        return std::nullopt;
    }
    return science::correlation(x, y);
}

// Counts terminations, not melts: one with several melts near it still counts once. The window is
// uneven, from 12000 years before the termination to 8000 after. For one dated 100000, melts aged
// 92000 to 112000 match.
double terminations(const Timeline& t, Quantity model) {
    const std::vector<double>& melts = t.run(model).deglaciations;
    return double(
        std::count_if(std::begin(science::kTerminations), std::end(science::kTerminations), [&](int end) {
            return std::any_of(melts.begin(), melts.end(),
                               [end](double age) { return age >= end - 8000 && age <= end + 12000; });
        }));
}

// Spreads from the starting date in both directions until a value is missing or no longer above
// the threshold. The result is the span between the outermost dates still above: 0 if the starting
// date stands alone, and nothing if it is not above itself.
std::optional<double> runAbove(const Timeline& t, Quantity q, int from, double threshold) {
    const auto above = [&](int age) {
        const std::optional<double> v = t.valueAt(q, age);
        return v && *v > threshold;
    };
    if (!above(from)) {
        return std::nullopt;
    }
    int newest = from;
    int oldest = from;
    while (above(newest - Timeline::kStep)) {
        newest -= Timeline::kStep;
    }
    while (above(oldest + Timeline::kStep)) {
        oldest += Timeline::kStep;
    }
    return double(oldest - newest);
}

// Goes toward today, so ages decrease. A curve already at the threshold gives 0. A missing value
// ends the search instead of being skipped, since the crossing might lie in the gap.
std::optional<double> riseTo(const Timeline& t, Quantity q, int from, double threshold) {
    for (int age = from; age >= Timeline::kNewest; age -= Timeline::kStep) {
        const std::optional<double> v = t.valueAt(q, age);
        if (!v) {
            return std::nullopt;
        }
        if (*v >= threshold) {
            return double(from - age);
        }
    }
    return std::nullopt;
}

} // namespace

// Call this before measure() with the same situation: measure() takes the cursors from the
// Situation but the values from the timeline, which needs the latitude, day and model parameters
// set. The step's curves, model and periodogram are not handled here.
void applySituation(const Situation& s, Timeline& timeline) {
    timeline.setCursor(s.cursorA);
    if (s.cursorB) {
        timeline.setCursorB(*s.cursorB);
    } else {
        // Removes a B that an earlier step may have left on the timeline.
        timeline.clearCursorB();
    }
    timeline.setLatitude(s.latitude);
    timeline.setDay(s.day);
    timeline.setImbrie(s.imbrie);
    timeline.setGanopolski(s.ganopolski);
}

// Returns the more recent age first, whichever cursor holds it: A at 120000 and B at 20000 give
// {20000, 120000}.
std::pair<int, int> windowOf(const Situation& s) {
    if (!s.cursorB) {
        return {0, science::kRecordsReach};
    }
    return {std::min(s.cursorA, *s.cursorB), std::max(s.cursorA, *s.cursorB)};
}

// An empty result means that the quantity cannot be read in this situation. Value, RunAbove and
// RiseTo start from cursor A and ignore the window.
std::optional<double> measure(const Measure& m, const Situation& s, const Timeline& t) {
    const auto [newest, oldest] = windowOf(s);
    switch (m.kind) {
    case Measure::Kind::Value:
        return t.valueAt(m.curve, s.cursorA);
    case Measure::Kind::Difference: {
        // The default window does not stand in for a missing B here, as the difference is taken
        // between the two cursors themselves.
        if (!s.cursorB) {
            return std::nullopt;
        }
        const std::optional<double> a = t.valueAt(m.curve, s.cursorA);
        const std::optional<double> b = t.valueAt(m.curve, *s.cursorB);
        return a && b ? std::optional(*b - *a) : std::nullopt;
    }
    case Measure::Kind::Range:
    case Measure::Kind::Highest:
    case Measure::Kind::Lowest: {
        const std::vector<double> v = valuesBetween(t, m.curve, newest, oldest);
        if (v.empty()) {
            return std::nullopt;
        }
        const auto [low, high] = std::minmax_element(v.begin(), v.end());
        return m.kind == Measure::Kind::Range     ? *high - *low
               : m.kind == Measure::Kind::Highest ? *high
                                                  : *low;
    }
    case Measure::Kind::Cycles: {
        const std::optional<int> first = topNear(t, m.curve, s.cursorA);
        const std::optional<int> last = topNear(t, m.curve, int(m.number));
        if (!first || !last) {
            return std::nullopt;
        }
        // Tops at 10000 and 410000 with a count of 4 give 100000 years per cycle. measureOf()
        // refuses a count below 1, so a measure read from a file does not divide by zero.
        return std::abs(*last - *first) / double(m.count);
    }
    case Measure::Kind::Period:
        return period(m, spectrumOf(t, m.curve, s));
    case Measure::Kind::Power:
        return powerNear(spectrumOf(t, m.curve, s), m.number);
    case Measure::Kind::Correlation:
        return correlation(t, m.curve, m.other, newest, oldest);
    case Measure::Kind::Terminations:
        return terminations(t, m.curve);
    case Measure::Kind::RunAbove:
        return runAbove(t, m.curve, s.cursorA, m.number);
    case Measure::Kind::RiseTo:
        return riseTo(t, m.curve, s.cursorA, m.number);
    }
    return std::nullopt;
}

} // namespace variorbe::investigations
