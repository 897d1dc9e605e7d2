// SPDX-License-Identifier: GPL-3.0-or-later
#include "icesheet.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace variorbe::science {

namespace {

// Steps of the integration in one row of the forcing.
constexpr int kStepsPerKyr = int(1 / kModelStep + 0.5);

// An empty series has mean 0, which avoids a division by zero.
double mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

std::vector<double> anomaly(const std::vector<double>& insolation) {
    const double m = mean(insolation);
    std::vector<double> out;
    out.reserve(insolation.size());
    for (double q : insolation) {
        out.push_back(q - m);
    }
    return out;
}

// The forcing at `kyr` after the start, linear between rows.
double at(const std::vector<double>& f, double kyr) {
    // Truncation gives the row before `kyr`: 2.3 reads rows 2 and 3 with weights 0.7 and 0.3. From
    // the last row on, the last value holds; `f` must not be empty, which both models check before
    // they start.
    const auto i = std::size_t(kyr);
    if (i + 1 >= f.size()) {
        return f.back();
    }
    const double w = kyr - double(i);
    return f[i] * (1 - w) + f[i + 1] * w;
}

// Ten steps make 1000 years, so step 10 is at 799 000 years before today.
double ageOfStep(int step) {
    return kModelOldest - step * kModelStep * 1000;
}

// The melts of Imbrie's model: each run of falling ice whose whole fall is at least 40 % of the
// model's range, marked where it falls fastest.
std::vector<double> steepestFalls(const std::vector<double>& ice) {
    std::vector<double> out;
    if (ice.size() < 2) {
        return out;
    }
    const auto [low, high] = std::minmax_element(ice.begin(), ice.end());
    const double wanted = 0.4 * (*high - *low);
    std::size_t i = 1;
    while (i < ice.size()) {
        if (ice[i] >= ice[i - 1]) {
            ++i;
            continue;
        }
        const std::size_t start = i - 1;
        // Index i stands for the fall from row i - 1 to row i; `start` is the row at the top of
        // the run.
        std::size_t steepest = i;
        while (i < ice.size() && ice[i] < ice[i - 1]) {
            if (ice[i - 1] - ice[i] > ice[steepest - 1] - ice[steepest]) {
                steepest = i;
            }
            ++i;
        }
        // The inner loop stops one past the bottom, hence i - 1. For ice 0, 1, 0.8, 0.3, 0.2, 0.5
        // the run falls by 0.8, above the wanted 0.4. Its steepest fall ends at row 3, so the mark
        // lies halfway between rows 2 and 3, at 797 500 years.
        if (ice[start] - ice[i - 1] >= wanted) {
            out.push_back(kModelOldest - (double(steepest) - 0.5) * 1000);
        }
    }
    return out;
}

} // namespace

IceSheetRun runImbrie(const std::vector<double>& insolation, const ImbrieParameters& p) {
    IceSheetRun run;
    if (insolation.empty()) {
        return run;
    }
    const std::vector<double> f = anomaly(insolation);
    double spread = 0;
    for (double a : f) {
        spread += a * a;
    }
    spread = std::sqrt(spread / double(f.size()));
    // With the default values ice grows with a time constant of 42.5 kyr and melts with one of
    // 10.6 kyr. b must stay between -1 and 1, both excluded, for the two to be finite and
    // positive.
    const double growing = p.tauM / (1 - p.b);
    const double melting = p.tauM / (1 + p.b);
    double y = 0;
    run.ice.push_back(y);
    const int steps = int(f.size() - 1) * kStepsPerKyr;
    for (int s = 0; s < steps; ++s) {
        // A forcing that does not vary has no spread to divide by; x is then 0 and the ice stays
        // at 0.
        const double x = spread > 0 ? -at(f, s * kModelStep) / spread : 0;
        y += kModelStep * (x - y) / (x > y ? growing : melting);
        // One value is kept every ten steps. With the starting value this gives as many values as
        // forcing rows, so ice[i] and insolation[i] share a date.
        if ((s + 1) % kStepsPerKyr == 0) {
            run.ice.push_back(y);
        }
    }
    run.deglaciations = steepestFalls(run.ice);
    return run;
}

IceSheetRun runGanopolski(const std::vector<double>& insolation, const GanopolskiParameters& p) {
    IceSheetRun run;
    if (insolation.empty()) {
        return run;
    }
    const std::vector<double> f = anomaly(insolation);
    double v = 0;
    bool deglaciation = false;
    // Equal to the forcing of the first step, so that step cannot count as rising.
    double previous = at(f, 0);
    run.ice.push_back(v);
    const int steps = int(f.size() - 1) * kStepsPerKyr;
    for (int s = 0; s < steps; ++s) {
        const double force = at(f, s * kModelStep);
        // The regime changes at most once in a step, and the new regime already governs the ice in
        // that same step.
        if (!deglaciation && v > p.vc && force > 0 && force > previous) {
            deglaciation = true;
            run.deglaciations.push_back(ageOfStep(s));
        } else if (deglaciation && force < p.f1) {
            deglaciation = false;
        }
        if (deglaciation) {
            // A constant fall, not a relaxation: with the default values 0.014 a step, so ice at
            // 1.4 is gone after 100 steps, or 10 kyr. The clamp below stops it at zero while the
            // regime lasts.
            v -= kModelStep * p.vc / p.tau2;
        } else {
            double equilibrium = 0;
            if (force < p.f2) {
                // At zero forcing with the default limits the root is 0.71: ice above 0.29 heads
                // for 1.71, less ice heads for 0. Starting from no ice, growth therefore waits
                // until the forcing drops below f1.
                const double root = std::sqrt((p.f2 - force) / (p.f2 - p.f1));
                // Between f1 and f2 the ice goes to the stable state on its side of the unstable one.
                equilibrium = force < p.f1 || v > 1 - root ? 1 + root : 0;
            }
            v += kModelStep * (equilibrium - v) / p.tau1;
        }
        v = std::max(v, 0.0);
        previous = force;
        if ((s + 1) % kStepsPerKyr == 0) {
            run.ice.push_back(v);
        }
    }
    return run;
}

double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    // Unequal lengths are compared over the shorter one, from index 0.
    const std::size_t n = std::min(a.size(), b.size());
    if (n < 2) {
        return 0;
    }
    const double ma = std::accumulate(a.begin(), a.begin() + long(n), 0.0) / double(n);
    const double mb = std::accumulate(b.begin(), b.begin() + long(n), 0.0) / double(n);
    double ab = 0;
    double aa = 0;
    double bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

} // namespace variorbe::science
