// SPDX-License-Identifier: GPL-3.0-or-later
// The guided investigations, offscreen: that start-up and the first show of the panel read no
// investigation file; a change of step (the panel set up and painted) over every step of the six
// shipped investigations; the worksheet of "Les rythmes de l'orbite" (six steps) made as a PDF in
// memory, with the process's peak memory before and after.
// Usage: bench_investigations [repeats] [worksheet.pdf, to keep the last one]
#include "bench/stats.h"
#include "paleo/investigationmenu.h"
#include "paleo/investigationpane.h"
#include "paleo/paleopanel.h"
#include "paleo/worksheet.h"
#include "support/procstatus.h"
#include "support/windowharness.h"
#include "ui/panelimage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    using variorbe::testing::statusKiB;

    variorbe::testing::WindowHarness h;
    h.click(QStringLiteral("ans"));
    QCoreApplication::processEvents();
    std::printf("investigation files read before the menu opens: %s\n",
                h.investigations->loaded() ? "yes" : "none");

    QElapsedTimer t;
    t.start();
    emit h.investigations->menu()->aboutToShow();
    std::printf("first opening of the menu (reading the six files): %.2f ms\n", t.nsecsElapsed() / 1e6);

    // Every step of every investigation, in turn, painted as the event loop paints it.
    std::vector<qint64> ns;
    const int count = int(h.investigations->catalogue().investigations.size());
    for (int r = 0; r < repeats; ++r) {
        for (int i = 0; i < count; ++i) {
            h.investigations->choose(i);
            QCoreApplication::processEvents();
            variorbe::paleo::InvestigationPane* pane = h.paleo->panel()->investigation();
            for (int s = 0; s < int(pane->investigation().steps.size()); ++s) {
                t.start();
                pane->goTo(s);
                h.paleo->panel()->repaint();
                QCoreApplication::processEvents();
                ns.push_back(t.nsecsElapsed());
            }
        }
    }
    const Spread step = spreadOf(ns, 1e6);
    std::printf(
        "change of step (set up and painted): median %.1f ms, 9th decile %.1f ms, max %.1f ms of %zu\n",
        step.median, step.decile9, step.max, step.count);

    const variorbe::investigations::Investigation inv = h.investigations->catalogue().investigations.front();
    const qint64 before = statusKiB("VmHWM");
    std::vector<qint64> pdf;
    QTemporaryDir dir;
    qint64 bytes = 0;
    for (int r = 0; r < repeats; ++r) {
        t.start();
        const QString path =
            argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("fiche.pdf"));
        const QString error = variorbe::ui::saveDocumentPdf(path, inv.title, [&](QPagedPaintDevice& pages) {
            return variorbe::paleo::drawWorksheet(pages, inv, h.paleo->panel()->timeline()->data(),
                                                  h.platform, true);
        });
        pdf.push_back(t.nsecsElapsed());
        if (!error.isEmpty()) {
            std::printf("%s\n", qUtf8Printable(error));
            return 1;
        }
        bytes = QFileInfo(path).size();
    }
    const Spread sheet = spreadOf(pdf, 1e6);
    std::printf("worksheet of %zu steps to PDF: median %.0f ms, max %.0f ms of %zu (%lld kB)\n",
                inv.steps.size(), sheet.median, sheet.max, sheet.count, bytes / 1024);
    std::printf("peak memory: %.1f MB before the worksheets, %.1f MB after\n", before / 1024.0,
                statusKiB("VmHWM") / 1024.0);
    return 0;
}
