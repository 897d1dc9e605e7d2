// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeplatform.h"
#include "support/fuzzy.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace variorbe;
using variorbe::testing::Harness;
using variorbe::testing::showsNear;

namespace {

// Label1 shows this line once the precession menu is open. It stays there until a slide or another
// item puts its own text in place.
const QString kPrecLine = QStringLiteral("La modification de l'orientation de l'axe de rotation entraîne une "
                                         "modification du lieu des équinoxes, et des solstices");
const QString kPrecession = QStringLiteral("C'est une des composantes de la précession des équinoxes");
const QString kPrecCaption = QStringLiteral("Effet des variations de l'orientation de l'axe de rotation");
// The index is also the colour number passed to colourOf. The still picture is 0 and precN.jpg is
// N, so tests can write colourOf(6) to mean the colour of prec6.jpg.
const QStringList kFiles = {"oriaxe.jpg", "prec1.jpg", "prec2.jpg", "prec3.jpg", "prec4.jpg",
                            "prec5.jpg",  "prec6.jpg", "prec7.jpg", "prec8.jpg"};

// Each file is a plain picture of its own colour, so that the one shown can be told.
QColor colourOf(int file) {
    // Hues are 36 degrees apart, so the nine files run from 0 to 288 and none wraps round to
    // another's hue. File 6, for example, gets hue 216.
    return QColor::fromHsv(file * 36, 255, 230);
}

// JPEG is lossy, so the saved colour comes back slightly changed even at quality 95, and shownFile
// has to compare approximately. If the save fails, QVERIFY marks the running test as failed but
// returns only from this helper.
void writeJpeg(const QString& path, const QColor& colour) {
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "JPG", 95));
}

// The file whose colour the picture shows, or an empty text.
QString shownFile(const Control& image) {
    // An empty box gives an empty text, which stays distinct from the "?" returned for a picture
    // that matches no file.
    if (image.picture().isNull()) {
        return {};
    }
    // The first colour near enough wins. The answer names the colour and not the file that was
    // read, so a file rewritten in another's colour is reported under that other name.
    for (int i = 0; i < kFiles.size(); ++i) {
        if (showsNear(image.picture(), colourOf(i), 11)) {
            return kFiles[i];
        }
    }
    return QStringLiteral("?");
}

// The program with its picture files in a temporary working folder.
struct Slideshow {
    // Declared before the harness, so it is destroyed after it: the folder is still on disk while
    // the harness is being torn down.
    QTemporaryDir dir;
    Harness h;
    Slideshow() {
        for (int i = 0; i < kFiles.size(); ++i) {
            writeJpeg(dir.filePath(kFiles[i]), colourOf(i));
        }
        // Set once the nine files exist and before a test clicks anything, so every picture a test
        // asks for is looked up in the temporary folder.
        h.platform.pictureDir = QDir(dir.path());
    }
    QString shown() { return shownFile(h["Image3"]); }
    // An item is chosen through its menu, as a user would. Opening the menu also stops a running
    // slideshow, so calling this again restarts the timer but keeps the phase.
    void start(const QString& item) {
        h.click("prec");
        h.click(item);
    }
};

void checkBoxAtItsLargePlace(Harness& h) {
    const Control& box = h["Image3"];
    // The figures are twips. At 15 twips to the pixel, 10695 x 6975 is 713 x 465 pixels, the size
    // expected of a decoded slide.
    QCOMPARE(QRectF(box.left(), box.top(), box.width(), box.height()), QRectF(600, 360, 10695, 6975));
}

} // namespace

class SlideshowTest : public QObject {
    Q_OBJECT

  private slots:
    void firstUseAfterStartUp();
    void eachSlide_data();
    void eachSlide();
    void stillPictureThenExample();
    void phaseSharedWithTheEccentricityAnimation_data();
    void phaseSharedWithTheEccentricityAnimation();
    void fileReplacedOnDiskIsShownAnew();
    void pauseButtonAndMenuStop();
    void tickWithModeEmptyOnlySetsTheInterval();
    void unreadableSlideStopsTheSlideshow_data();
    void unreadableSlideStopsTheSlideshow();
    void onePressResumesAfterAPictureError();
    void unreadableStillPicture();
};

void SlideshowTest::firstUseAfterStartUp() {
    Slideshow s;
    s.start("ex1");
    checkBoxAtItsLargePlace(s.h);
    QVERIFY(s.h["Image3"].visible());
    QVERIFY(s.h["Image3"].picture().isNull());
    QVERIFY(s.h["Command2"].visible());
    QVERIFY(s.h["Frame6"].visible());
    QCOMPARE(s.h.app->mode, 1);

    // The first tick comes 3000 ms after the choice. One millisecond earlier the box is still
    // empty and no file has even been asked for.
    s.h.clock->advance(2999);
    QVERIFY(s.h["Image3"].picture().isNull());
    QVERIFY(s.h.platform.picturesAsked.isEmpty());
    s.h.clock->advance(1);
    QCOMPARE(s.shown(), QStringLiteral("prec1.jpg"));
    // Decoded at the size of the box, 10695 x 6975 twips.
    QCOMPARE(s.h["Image3"].picture().size(), QSize(713, 465));
    QCOMPARE(s.h["Label1"].caption(), QStringLiteral("Solstice     HN : hiver, HS : été"));
    QCOMPARE(s.h["Label2"].caption(), kPrecession);
    QCOMPARE(s.h["Frame5"].caption(), kPrecCaption);
    // The phase names the slide to show next: the tick shows the slide of phase 0, then moves on
    // to 1.
    QCOMPARE(s.h.app->phase, 1);
    // Each tick sets the gap to the next one from the speed slider. The gaps in this file fit 5000
    // minus the slider value: 1000 gives 4000 ms, 3500 gives 1500 and 4000 gives 1000.
    QCOMPARE(s.h.clock->remaining("Timer3"), 2500);
    QVERIFY(s.h.platform.errors.isEmpty());
}

void SlideshowTest::eachSlide_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line1");
    // The file number is the phase plus 1 for the present example and the phase plus 5 for the one
    // in 5000 years. The two Equinoxe slides of an example share their text, so only the file
    // tells them apart.
    QTest::newRow("present, phase 0") << "ex1" << 0 << "prec1.jpg"
                                      << "Solstice     HN : hiver, HS : été";
    QTest::newRow("present, phase 1") << "ex1" << 1 << "prec2.jpg"
                                      << "Equinoxe";
    QTest::newRow("present, phase 2") << "ex1" << 2 << "prec3.jpg"
                                      << "Solstice     HN : été, HS : hiver";
    QTest::newRow("present, phase 3") << "ex1" << 3 << "prec4.jpg"
                                      << "Equinoxe";
    QTest::newRow("5000 years, phase 0") << "ex2" << 0 << "prec5.jpg"
                                         << "HN : hiver, HS : été";
    QTest::newRow("5000 years, phase 1") << "ex2" << 1 << "prec6.jpg"
                                         << "Equinoxe";
    QTest::newRow("5000 years, phase 2") << "ex2" << 2 << "prec7.jpg"
                                         << "HN : été, HS : hiver";
    QTest::newRow("5000 years, phase 3") << "ex2" << 3 << "prec8.jpg"
                                         << "Equinoxe";
}

void SlideshowTest::eachSlide() {
    QFETCH(QString, item);
    QFETCH(int, phase);
    QFETCH(QString, file);
    QFETCH(QString, line1);
    Slideshow s;
    s.start(item);
    // Writing the phase directly and ticking by hand reaches each slide without playing those
    // before it.
    s.h.app->phase = phase;
    s.h.tick("Timer3");
    // A list of exactly one name also proves that choosing the item loads nothing by itself; the
    // tick does the reading.
    QCOMPARE(s.h.platform.picturesAsked, QStringList{file});
    QCOMPARE(s.shown(), file);
    QCOMPARE(s.h["Label1"].caption(), line1);
    QCOMPARE(s.h["Label2"].caption(), kPrecession);
    // Phase 3 goes back to 0, so the four slides repeat without end.
    QCOMPARE(s.h.app->phase, (phase + 1) % 4);
}

void SlideshowTest::stillPictureThenExample() {
    Slideshow s;
    s.start("modif");
    QCOMPARE(s.shown(), QStringLiteral("oriaxe.jpg"));
    checkBoxAtItsLargePlace(s.h);
    QVERIFY(s.h["Image3"].visible());
    QVERIFY(!s.h["Command2"].visible());
    QVERIFY(!s.h["Frame6"].visible());
    // The still picture is loaded by the click itself and needs no timer. The pause button and
    // speed frame are hidden with it, as there is nothing to pause.
    QVERIFY(!s.h["Timer3"].enabled());
    QCOMPARE(s.h["Label1"].caption(), kPrecLine);
    QCOMPARE(s.h.app->mode, 0);

    s.h.click("prec");
    s.h.click("ex2");
    // Choosing an example does not empty the box. The still picture remains for the whole first
    // gap of 3000 ms and is replaced by the first slide.
    QCOMPARE(s.shown(), QStringLiteral("oriaxe.jpg"));
    s.h.clock->advance(2999);
    QCOMPARE(s.shown(), QStringLiteral("oriaxe.jpg"));
    s.h.clock->advance(1);
    QCOMPARE(s.shown(), QStringLiteral("prec5.jpg"));
}

void SlideshowTest::phaseSharedWithTheEccentricityAnimation_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("earthLeft"); // the eccentricity case that `mode` now names
    // Both rows enter the slideshow at phase 2, hence the third slide of each example: prec3.jpg
    // and prec7.jpg.
    QTest::newRow("present case") << "ex1"
                                  << "prec3.jpg" << 4440.0;
    QTest::newRow("in 5000 years") << "ex2"
                                   << "prec7.jpg" << 4560.0;
}

void SlideshowTest::phaseSharedWithTheEccentricityAnimation() {
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(double, earthLeft);
    Slideshow s;
    s.h.click("ex");
    s.h.click("max");
    // The first tick falls at 3000 and the second at 5500, which leaves the shared phase at 2.
    s.h.clock->advance(3000 + 2500); // phases 0 and 1 shown
    s.start(item);
    // Timer3 has not ticked yet and keeps its starting interval of 3000, so 2500 ms is too short
    // and the next 500 completes it.
    s.h.clock->advance(2500); // the eccentricity ticks set Timer1's interval, not this one's
    QVERIFY(s.h["Image3"].picture().isNull());
    s.h.clock->advance(500);
    QCOMPARE(s.shown(), file);
    QCOMPARE(s.h.app->phase, 3);

    // And back: the eccentricity animation goes on from the slideshow's phase.
    s.h.click("ex");
    s.h.click("Command3");
    s.h.click("Command3");
    s.h.clock->advance(2500);
    // This is the place for phase 3, the one the slideshow left behind. The left edge depends on
    // the example chosen there, and the phase then wraps to 0.
    QCOMPARE(QPointF(s.h["Image1"].left(), s.h["Image1"].top()), QPointF(earthLeft, 4440));
    QCOMPARE(s.h.app->phase, 0);
}

void SlideshowTest::fileReplacedOnDiskIsShownAnew() {
    Slideshow s;
    s.start("ex1");
    s.h.clock->advance(3000);
    QCOMPARE(s.shown(), QStringLiteral("prec1.jpg"));
    // Three more ticks show slides 2, 3 and 4 and bring the phase back to 0, so the tick after the
    // rewrite asks for prec1.jpg again.
    s.h.clock->advance(3 * 2500);
    QCOMPARE(s.shown(), QStringLiteral("prec4.jpg"));
    writeJpeg(s.dir.filePath("prec1.jpg"), colourOf(6));
    s.h.clock->advance(2500);
    QCOMPARE(s.h.app->phase, 1);
    // The file read is prec1.jpg, now in the colour of prec6.jpg, and that colour is what shown()
    // names. A picture kept from the first round would still read as prec1.jpg.
    QCOMPARE(s.shown(), QStringLiteral("prec6.jpg"));
    QCOMPARE(s.h.platform.picturesAsked.count("prec1.jpg"), 2);
}

void SlideshowTest::pauseButtonAndMenuStop() {
    Slideshow s;
    s.start("ex1");
    s.h.clock->advance(3000);
    s.h.click("Command2");
    QCOMPARE(s.h["Command2"].caption(), QStringLiteral("Reprise"));
    QVERIFY(!s.h["Timer3"].enabled());
    // Long enough for several ticks at 2500 ms if the timer were still running.
    s.h.clock->advance(20000);
    QCOMPARE(s.h.app->phase, 1);
    QCOMPARE(s.shown(), QStringLiteral("prec1.jpg"));
    s.h.click("Command2");
    QCOMPARE(s.h["Command2"].caption(), QStringLiteral("Pause"));
    // Resuming waits a full gap again, then shows the slide the phase was pointing to when paused.
    s.h.clock->advance(2500);
    QCOMPARE(s.shown(), QStringLiteral("prec2.jpg"));

    // Reopening the menu stops it and hides the speed frame; the slider keeps its value.
    s.h.scroll("HScroll2", 4000);
    // The menu stops the timer without touching the button's caption, which still says Pause. The
    // next press therefore only turns it to Reprise, and it takes a second press to restart the
    // timer.
    s.h.click("prec");
    QVERIFY(!s.h["Timer3"].enabled());
    QVERIFY(!s.h["Frame6"].visible());
    QCOMPARE(s.shown(), QStringLiteral("prec2.jpg"));
    s.h.click("Command2");
    QCOMPARE(s.h["Command2"].caption(), QStringLiteral("Reprise"));
    QVERIFY(!s.h["Timer3"].enabled());
    s.h.click("Command2");
    QVERIFY(s.h["Timer3"].enabled());
    QVERIFY(!s.h["Frame6"].visible());
    s.h.clock->advance(2500); // the gap set by the last tick
    QCOMPARE(s.shown(), QStringLiteral("prec3.jpg"));
    // The slider is read at the tick, so the value 4000 set earlier shortens only the gap that
    // follows: 5000 - 4000 = 1000.
    QCOMPARE(s.h.clock->remaining("Timer3"), 1000);
}

void SlideshowTest::tickWithModeEmptyOnlySetsTheInterval() {
    Slideshow s;
    s.h.click("prec");
    s.h.scroll("HScroll2", 1000);
    // With the menu open but no example chosen, two presses still start the timer, which is how a
    // tick without a mode comes about.
    s.h.click("Command2");
    s.h.click("Command2");
    // The first tick still uses the starting interval of 3000. It then sets 5000 - 1000 = 4000
    // from the slider.
    s.h.clock->advance(3000);
    QCOMPARE(s.h["Timer3"].interval(), 4000);
    QCOMPARE(s.h.clock->remaining("Timer3"), 4000);
    // Three more ticks pass with no file asked for and the phase unmoved, so an example chosen
    // later would begin at its first slide.
    s.h.clock->advance(4000 * 3);
    QVERIFY(s.h.platform.picturesAsked.isEmpty());
    QVERIFY(s.h["Image3"].picture().isNull());
    QCOMPARE(s.h.app->phase, 0);
    QCOMPARE(s.h["Label1"].caption(), kPrecLine);
}

void SlideshowTest::unreadableSlideStopsTheSlideshow_data() {
    QTest::addColumn<QByteArray>("content"); // empty content with `missing` false: an empty file
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("reason");
    QTest::newRow("deleted") << QByteArray() << true << "introuvable";
    QTest::newRow("empty") << QByteArray() << false << "vide";
    QTest::newRow("not a picture") << QByteArray("ceci n'est pas une image, juste du texte") << false
                                   << "pas une image lisible";
}

void SlideshowTest::unreadableSlideStopsTheSlideshow() {
    QFETCH(QByteArray, content);
    QFETCH(bool, missing);
    QFETCH(QString, reason);
    Slideshow s;
    s.start("ex1");
    s.h.clock->advance(3000);
    const QString path = s.dir.filePath("prec2.jpg");
    // Removed in every row; the rows with an unreadable file then create it afresh with their
    // content.
    QVERIFY(QFile::remove(path));
    if (!missing) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Moved before the failing tick, so that the new interval shows how far the tick got: 5000 -
    // 3500 = 1500.
    s.h.scroll("HScroll2", 3500);
    s.h.clock->advance(2500);

    QCOMPARE(s.h.platform.errors.size(), 1);
    QVERIFY2(s.h.platform.errors[0].contains("prec2.jpg"), qPrintable(s.h.platform.errors[0]));
    QVERIFY2(s.h.platform.errors[0].contains(reason), qPrintable(s.h.platform.errors[0]));
    QVERIFY(!s.h["Timer3"].enabled());
    QCOMPARE(s.h["Timer3"].interval(), 1500); // set before the file was read
    // The text, the phase and the picture all remain those of the first slide. A failed read
    // changes none of them, so a retry finds the same slide still due.
    QCOMPARE(s.h["Label1"].caption(), QStringLiteral("Solstice     HN : hiver, HS : été"));
    QCOMPARE(s.h.app->phase, 1);
    QCOMPARE(s.shown(), QStringLiteral("prec1.jpg"));
    QCOMPARE(s.h.platform.quits, 0);
    s.h.clock->advance(60000); // the box does not come back
    QCOMPARE(s.h.platform.errors.size(), 1);
    // The button matches the stopped show, as after a pause.
    QCOMPARE(s.h["Command2"].caption(), QStringLiteral("Reprise"));

    // The program goes on, and choosing the example again retries the file.
    writeJpeg(path, colourOf(2));
    // The phase is still 1, so the example resumes at prec2.jpg and not at the first slide. The
    // interval of 1500 set by the failed tick also survives the restart.
    s.start("ex1");
    s.h.clock->advance(1500);
    QCOMPARE(s.shown(), QStringLiteral("prec2.jpg"));
    QCOMPARE(s.h["Label1"].caption(), QStringLiteral("Equinoxe"));
    QCOMPARE(s.h.app->phase, 2);
    QVERIFY(s.h["Timer3"].enabled());
}

void SlideshowTest::onePressResumesAfterAPictureError() {
    Slideshow s;
    s.start("ex2");
    s.h.clock->advance(3000);
    QCOMPARE(s.shown(), QStringLiteral("prec5.jpg"));
    const QString path = s.dir.filePath("prec6.jpg");
    QVERIFY(QFile::remove(path));
    s.h.clock->advance(2500);
    QCOMPARE(s.h.platform.errors.size(), 1);
    QVERIFY(!s.h["Timer3"].enabled());
    QCOMPARE(s.h["Command2"].caption(), QStringLiteral("Reprise"));

    // With the file back, a single press resumes from the slide that failed.
    writeJpeg(path, colourOf(6));
    // One press is enough only because the error has already turned the caption to Reprise. Had it
    // stayed at Pause, this press would merely have changed the caption.
    s.h.click("Command2");
    QCOMPARE(s.h["Command2"].caption(), QStringLiteral("Pause"));
    QVERIFY(s.h["Timer3"].enabled());
    s.h.clock->advance(2500);
    QCOMPARE(s.shown(), QStringLiteral("prec6.jpg"));
    QCOMPARE(s.h["Label1"].caption(), QStringLiteral("Equinoxe"));
    QCOMPARE(s.h.app->phase, 2);
    // And the next press pauses it again.
    s.h.click("Command2");
    QCOMPARE(s.h["Command2"].caption(), QStringLiteral("Reprise"));
    QVERIFY(!s.h["Timer3"].enabled());
    QCOMPARE(s.h.platform.errors.size(), 1);
}

void SlideshowTest::unreadableStillPicture() {
    Slideshow s;
    QVERIFY(QFile::remove(s.dir.filePath("oriaxe.jpg")));
    s.start("modif");
    QCOMPARE(s.h.platform.errors.size(), 1);
    QVERIFY(s.h.platform.errors[0].contains("oriaxe.jpg"));
    QVERIFY(!s.h["Command2"].visible());
    // The box is hidden after the failure but has already been moved to its large place, and it
    // holds no picture.
    QVERIFY(!s.h["Image3"].visible());
    checkBoxAtItsLargePlace(s.h);
    QVERIFY(s.h["Image3"].picture().isNull());
    QCOMPARE(s.h.platform.quits, 0);

    writeJpeg(s.dir.filePath("oriaxe.jpg"), colourOf(0));
    s.start("modif");
    QVERIFY(s.h["Image3"].visible());
    QCOMPARE(s.shown(), QStringLiteral("oriaxe.jpg"));
    // Still the one error from the first try: the successful retry adds none.
    QCOMPARE(s.h.platform.errors.size(), 1);
}

// No display is needed, since QImage and QColor work without a GUI application. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SlideshowTest)
#include "tst_slideshow.moc"
