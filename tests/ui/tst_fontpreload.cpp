// SPDX-License-Identifier: GPL-3.0-or-later
// The window's thread waits for the font configuration that the helper is reading, and only
// for it: never before the reading ends, at once when no helper reads. The configuration read
// sends what Liberation Sans lacks to DejaVu Sans.
#include "ui/fonts.h"
#include "ui/geometry.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <atomic>
#include <chrono>
#include <future>

using namespace variorbe;
using namespace std::chrono_literals;

class FontPreloadTest : public QObject {
    Q_OBJECT

  private slots:
    void theWaitEndsWhenTheReadingEnds();
    void noWaitWithoutAHelper();
    void dejaVuDrawsWhatLiberationLacks();
};

void FontPreloadTest::theWaitEndsWhenTheReadingEnds() {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> read = false;
    ui::FontPreload preload([&] {
        released.wait();
        read = true;
    });
    auto waiter = std::async(std::launch::async, [&read] {
        ui::FontPreload::awaitConfiguration();
        return read.load();
    });
    // Still waiting while the reading lasts, however long it lasts.
    QCOMPARE(waiter.wait_for(100ms), std::future_status::timeout);
    release.set_value();
    QCOMPARE(waiter.wait_for(10s), std::future_status::ready);
    QVERIFY(waiter.get());
}

void FontPreloadTest::noWaitWithoutAHelper() {
    {
        // Read and stopped before the application object came.
        const ui::FontPreload preload([] {});
    }
    auto waiter = std::async(std::launch::async, [] { ui::FontPreload::awaitConfiguration(); });
    QCOMPARE(waiter.wait_for(10s), std::future_status::ready);
}

void FontPreloadTest::dejaVuDrawsWhatLiberationLacks() {
    ui::FontPreload::awaitConfiguration();
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")) ||
        !QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))) {
        QSKIP("Liberation Sans and DejaVu Sans are not both installed");
    }
    // Neither is in Liberation Sans; other fonts of a machine have them too (Nimbus Sans, Noto).
    QTextLayout layout(QStringLiteral("ϖ₂"), ui::Scale().font(FontSpec{}));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());
    for (const QGlyphRun& run : runs) {
        QCOMPARE(run.rawFont().familyName(), QStringLiteral("DejaVu Sans"));
    }
}

QTEST_MAIN(FontPreloadTest)
#include "tst_fontpreload.moc"
