// SPDX-License-Identifier: GPL-3.0-or-later
#include "science/icesheet.h"
#include "science/periodogram.h"
#include "science/timeline.h"
#include "support/paleofiles.h"

#include <QTest>

#include <algorithm>

using namespace variorbe::science;
using variorbe::testing::bundled;

namespace {

// The eight terminations of the last 800 000 years in the ocean's record (Lisiecki & Raymo 2005),
// in ka: I to VIII.
constexpr int kPublishedTerminations[] = {14, 130, 243, 337, 424, 533, 621, 717};

// The LR04 stack every 1000 years from 800 ka to today, as the models run.
std::vector<double> benthicSeries() {
    std::vector<double> out;
    for (int age = kModelOldest; age >= 0; age -= 1000) {
        out.push_back(benthicAtAge(bundled(), age).value_or(0));
    }
    return out;
}

// Whether the ice falls by at least half its range between T + 12 ka and T − 8 ka.
bool meltsAt(const std::vector<double>& ice, int termination) {
    const auto [low, high] = std::minmax_element(ice.begin(), ice.end());
    const auto first = std::size_t(800 - (termination + 12));
    const auto last = std::size_t(800 - std::max(0, termination - 8));
    double fall = 0;
    for (std::size_t i = first; i <= last; ++i) {
        for (std::size_t j = i; j <= last; ++j) {
            fall = std::max(fall, ice[i] - ice[j]);
        }
    }
    return fall >= (*high - *low) / 2;
}

double strongestPeriod(const std::vector<double>& ice) {
    const Spectrum s = periodogram(ice, 10, 500);
    return s.peaks.empty() ? 0 : s.peaks.front().period;
}

} // namespace

// The two models with their published parameters, forced by the insolation of 65° N at the June
// solstice, set against the ocean's δ¹⁸O. The figures come from the papers' own behaviour and from an
// independent computation (Euler steps of 0,1 kyr, forcing linear between rows of 1 kyr).
class IceSheetTest : public QObject {
    Q_OBJECT

  private slots:
    void modelsStartWithoutIce();
    void ganopolskiFollowsTheHundredThousandYearCycles();
    void imbrieMissesTheHundredThousandYearRhythm();
    void parametersChangeTheRun();
    void correlationOfKnownSeries();
};

void IceSheetTest::modelsStartWithoutIce() {
    const Timeline t(bundled());
    for (Quantity model : {Quantity::ImbrieIce, Quantity::GanopolskiIce}) {
        const IceSheetRun& run = t.run(model);
        QCOMPARE(run.ice.size(), std::size_t(801));
        QCOMPARE(run.ice.front(), 0.0);
        QCOMPARE(t.valueAt(model, kModelOldest), std::optional<double>(0.0));
        // Today is the last value; nothing is known of the future nor before the start.
        QCOMPARE(t.valueAt(model, 0), std::optional<double>(run.ice.back()));
        QVERIFY(!t.valueAt(model, -1000).has_value());
        QVERIFY(!t.valueAt(model, kModelOldest + 1000).has_value());
    }
    const IceSheetRun& g = t.run(Quantity::GanopolskiIce);
    QVERIFY(*std::min_element(g.ice.begin(), g.ice.end()) >= 0);
}

void IceSheetTest::ganopolskiFollowsTheHundredThousandYearCycles() {
    const Timeline t(bundled());
    const std::vector<double>& v = t.run(Quantity::GanopolskiIce).ice;
    const double r = correlation(v, benthicSeries());
    QVERIFY2(std::abs(r - 0.81) <= 0.03, qPrintable(QString::number(r)));
    const double period = strongestPeriod(v);
    QVERIFY2(period >= 90 && period <= 110, qPrintable(QString::number(period)));
    for (int termination : kPublishedTerminations) {
        QVERIFY2(meltsAt(v, termination), qPrintable(QString::number(termination)));
    }
    // One switch to deglaciation for each termination, a few thousand years before it.
    const std::vector<double>& switches = t.run(Quantity::GanopolskiIce).deglaciations;
    QCOMPARE(switches.size(), std::size(kPublishedTerminations));
    for (int termination : kPublishedTerminations) {
        QVERIFY2(std::any_of(switches.begin(), switches.end(),
                             [&](double age) { return std::abs(age / 1000 - termination) <= 10; }),
                 qPrintable(QString::number(termination)));
    }
}

void IceSheetTest::imbrieMissesTheHundredThousandYearRhythm() {
    const Timeline t(bundled());
    const std::vector<double>& y = t.run(Quantity::ImbrieIce).ice;
    const double r = correlation(y, benthicSeries());
    QVERIFY2(r >= 0.40 && r <= 0.58, qPrintable(QString::number(r)));
    const double period = strongestPeriod(y);
    QVERIFY2(period > 300, qPrintable(QString::number(period)));
    // Termination V, 424 ka, after the weak insolation cycles of the 400 ka eccentricity minimum.
    QVERIFY(!meltsAt(y, 424));
}

void IceSheetTest::parametersChangeTheRun() {
    Timeline t(bundled());
    const std::vector<double> published = t.run(Quantity::GanopolskiIce).ice;
    // An ice sheet that never reaches the critical size never melts: ice only grows to its equilibrium.
    GanopolskiParameters never;
    never.vc = 10;
    t.setGanopolski(never);
    QVERIFY(t.run(Quantity::GanopolskiIce).deglaciations.empty());
    QVERIFY(t.run(Quantity::GanopolskiIce).ice != published);
    t.setGanopolski(GanopolskiParameters{});
    QCOMPARE(t.run(Quantity::GanopolskiIce).ice, published);
    // The forcing follows the latitude: at the equator the model is another.
    t.setLatitude(0);
    QVERIFY(t.run(Quantity::GanopolskiIce).ice != published);
    // Imbrie's ice answers faster with a shorter time constant.
    Timeline fast(bundled());
    ImbrieParameters quick;
    quick.tauM = 5;
    fast.setImbrie(quick);
    const Timeline slow(bundled());
    auto spread = [](const std::vector<double>& v) {
        const auto [low, high] = std::minmax_element(v.begin(), v.end());
        return *high - *low;
    };
    QVERIFY(spread(fast.run(Quantity::ImbrieIce).ice) > spread(slow.run(Quantity::ImbrieIce).ice));
}

void IceSheetTest::correlationOfKnownSeries() {
    QCOMPARE(correlation({1, 2, 3, 4}, {2, 4, 6, 8}), 1.0);
    QCOMPARE(correlation({1, 2, 3, 4}, {8, 6, 4, 2}), -1.0);
    // Deviations (−1, 0, 1) and (−1, 1, 0): r = 1 / √(2 · 2) = 0,5.
    QVERIFY(std::abs(correlation({1, 2, 3}, {1, 3, 2}) - 0.5) < 1e-12);
    QCOMPARE(correlation({1, 1, 1}, {1, 2, 3}), 0.0);
}

QTEST_GUILESS_MAIN(IceSheetTest)
#include "tst_icesheet.moc"
