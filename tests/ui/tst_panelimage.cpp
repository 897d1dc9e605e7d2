// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowharness.h"
#include "ui/geometry.h"
#include "ui/panelimage.h"
#include "ui/translations.h"
#include "ui/zoomer.h"

#include <QDate>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace variorbe;
using variorbe::testing::WindowHarness;

class PanelImageTest : public QObject {
    Q_OBJECT

  private slots:
    void imageIsThePanelAtTwiceTheScale_data();
    void imageIsThePanelAtTwiceTheScale();
    void pngIsWrittenWholeOrNotAtAll();
    void printedIntoOnePdfPage();
    void standardDialogsReadFrench();
};

void PanelImageTest::imageIsThePanelAtTwiceTheScale_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("strip");
    QTest::newRow("100 %, panel alone") << 1.0 << false;
    QTest::newRow("150 %, with the commentary strip") << 1.5 << true;
}

void PanelImageTest::imageIsThePanelAtTwiceTheScale() {
    QFETCH(double, zoom);
    QFETCH(bool, strip);
    WindowHarness h;
    QCOMPARE(ui::shownPanel(h.app->form()), nullptr); // the about box alone is no panel
    h.window->zoomer().setStep(zoom);
    h.click("influence");
    h.click("equinoxe");
    h["Frame5"].setVisible(strip);
    h.app->flush();
    const Control* panel = ui::shownPanel(h.app->form());
    QVERIFY(panel != nullptr);
    QCOMPARE(panel->name(), QStringLiteral("Frame9"));
    QCOMPARE(ui::defaultImageName(*panel), QStringLiteral("Influence de l'angle de l'axe.png"));

    const QImage image = ui::panelImage(h.window->view(), h.app->form(), *panel);
    QRect bounds = h.window->scale().boxRect(*panel);
    if (strip) {
        bounds |= h.window->scale().boxRect(h["Frame5"]);
    }
    QCOMPARE(image.size(), bounds.size() * 2);
    // The Earth's blue disc, drawn on the finer grid, at twice its place; the about box, over the panel on
    // screen, is not in it.
    const QRect earth = h.window->scale()
                            .figureRect(h["Shape8"])
                            .translated(h.window->scale().boxRect(*panel).topLeft() - bounds.topLeft());
    QCOMPARE(image.pixelColor(earth.center() * 2 + QPoint(0, earth.height() / 2)), QColor(0, 0, 0xFF));
    const QRect about = h.window->scale().boxRect(h["Frame14"]).translated(-bounds.topLeft());
    QVERIFY(image.pixelColor(about.center() * 2) != QColor(0xF0, 0xF0, 0xF0));
    if (strip) {
        const QRect below = h.window->scale().boxRect(h["Frame5"]).translated(-bounds.topLeft());
        QCOMPARE(image.pixelColor(below.bottomLeft() * 2 + QPoint(40, -40)),
                 ui::toQColor(h["Frame5"].backColor()));
    }
}

void PanelImageTest::pngIsWrittenWholeOrNotAtAll() {
    QTemporaryDir dir;
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("Effet des variations d'obliquité.png"));
    QCOMPARE(ui::savePng(image, path), QString());
    QImage back(path);
    QCOMPARE(back.size(), QSize(300, 200));
    QCOMPARE(back.pixelColor(150, 100), QColor(Qt::blue));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // A folder that cannot hold the file (a file stands in its place): the error names
    // the file, and nothing is left behind.
    const QString notAFolder = dir.filePath(QStringLiteral("notes.txt"));
    QFile blocker(notAFolder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString refused = notAFolder + QStringLiteral("/panneau.png");
    const QString error = ui::savePng(image, refused);
    QVERIFY2(error.startsWith(QStringLiteral("Impossible d'enregistrer l'image dans « ")), qPrintable(error));
    QVERIFY(error.contains(refused));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void PanelImageTest::printedIntoOnePdfPage() {
    WindowHarness h;
    h.click("ob");
    const Control* panel = ui::shownPanel(h.app->form());
    QVERIFY(panel != nullptr);
    const QImage image = ui::panelImage(h.window->view(), h.app->form(), *panel);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("panneau.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ui::printImage(printer, image, h["Form1"].caption(), QDate(2026, 12, 13));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY2(bytes.size() > 20'000, qPrintable(QString::number(bytes.size()))); // the picture is in it
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
}

void PanelImageTest::standardDialogsReadFrench() {
    QVERIFY(ui::installQtTranslations(*qApp));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Variorbe"), QStringLiteral("?"),
                    QMessageBox::Save | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Annuler"));
    QCOMPARE(box.button(QMessageBox::Save)->text(), QStringLiteral("Enregistrer"));
}

QTEST_MAIN(PanelImageTest)
#include "tst_panelimage.moc"
