// SPDX-License-Identifier: GPL-3.0-or-later
// A whole day of a classroom computer left on: the about box turning, the memo
// blinking and the elliptic animation running, on the manual clock.
#include "support/fakeplatform.h"
#include "support/procstatus.h"

#include <QTest>

#include <cmath>

using namespace variorbe;
using variorbe::testing::Harness;
using variorbe::testing::statusKiB;

namespace {

constexpr qint64 kHour = 3'600'000;
constexpr qint64 kDay = 24 * kHour;
constexpr Color kBlack = 0x00000000;
constexpr Color kRed = 0x000000FF;

struct Place {
    double left;
    double top;
    const char* season;
};

// Where the Earth stands and what the first line says at each step of the elliptic case.
const Place kElliptic[4] = {
    {1440, 2640, "Solstices   HN : hiver, HS : été"},
    {4560, 720, "Equinoxe"},
    {6840, 2520, "Solstices   HN : été, HS : hiver"},
    {4560, 4440, "Equinoxe"},
};

} // namespace

class LongRunTest : public QObject {
    Q_OBJECT

  private slots:
    void aDayOfTicks();
};

void LongRunTest::aDayOfTicks() {
    Harness h;
    h.click(QStringLiteral("ex"));
    h.click(QStringLiteral("max"));
    h.scroll(QStringLiteral("HScroll1"), 4500); // a tick every 500 ms after the first
    h.choose(QStringLiteral("Combo1"), QStringLiteral("Orbite"));
    QVERIFY(h["Frame14"].visible());
    const std::size_t controls = h.app->form().controls().size();

    qint64 rssAfterFirstHour = 0;
    const Control& dot = h["Shape20"];
    const Control& earth = h["Image1"];
    const Control& orbit = h["Shape17"];
    const Control& line1 = h["Label1"];
    // Checked every simulated second; the clock started with the program, at 0.
    for (qint64 second = 1; second <= kDay / 1000; ++second) {
        h.clock->advance(1000);
        const qint64 now = h.clock->now();

        const qint64 orbitTicks = now / 50;
        if (std::abs(h.app->angle - 0.1 * double(orbitTicks)) > 1e-3 ||
            std::abs(std::hypot(dot.left() - 1500, dot.top() - 1500) - 720) > 1e-6) {
            QFAIL(qPrintable(QStringLiteral("%1 s: about box dot at (%2, %3), angle %4")
                                 .arg(second)
                                 .arg(dot.left())
                                 .arg(dot.top())
                                 .arg(h.app->angle)));
        }

        // The first tick comes 3000 ms after the start, the next ones every 500 ms.
        const qint64 animationTicks = now < 3000 ? 0 : (now - 3000) / 500 + 1;
        const int shown = int((animationTicks + 3) % 4);
        const Place& place = kElliptic[shown];
        if (animationTicks > 0 &&
            (h.app->phase != (shown + 1) % 4 || earth.left() != place.left || earth.top() != place.top ||
             line1.caption() != QString::fromUtf8(place.season) || !earth.visible())) {
            QFAIL(qPrintable(QStringLiteral("%1 s: Earth at (%2, %3), phase %4, \"%5\"")
                                 .arg(second)
                                 .arg(earth.left())
                                 .arg(earth.top())
                                 .arg(h.app->phase)
                                 .arg(line1.caption())));
        }

        const qint64 blinks = now / 2000;
        if (orbit.borderColor() != (blinks % 2 == 1 ? kRed : kBlack)) {
            QFAIL(qPrintable(QStringLiteral("%1 s: memo orbit of colour %2 after %3 blinks")
                                 .arg(second)
                                 .arg(orbit.borderColor())
                                 .arg(blinks)));
        }

        if (now == kHour) {
            rssAfterFirstHour = statusKiB("VmRSS");
        }
    }
    QCOMPARE(h.app->form().controls().size(), controls);
    QVERIFY(h.platform.errors.isEmpty());
    const qint64 growth = statusKiB("VmRSS") - rssAfterFirstHour;
    qInfo("resident memory: %lld KiB after 1 h, %+lld KiB from the 1st to the 24th hour", rssAfterFirstHour,
          growth);
#ifdef __SANITIZE_ADDRESS__
    // Freed blocks wait in the sanitizer's quarantine, so resident memory grows
    // whatever the program does; LeakSanitizer checks the leaks at exit instead.
    QSKIP("resident memory means nothing under AddressSanitizer");
#endif
    QVERIFY2(growth < 256, qPrintable(QString::number(growth)));
}

QTEST_GUILESS_MAIN(LongRunTest)
#include "tst_longrun.moc"
