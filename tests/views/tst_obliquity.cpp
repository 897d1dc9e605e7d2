// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeplatform.h"
#include "support/fuzzy.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace variorbe;
using variorbe::testing::Harness;

namespace {

// These four strings must match the captions letter for letter, accents included, since the tests
// below use exact comparison. kCaption and kSeasons are expected for both menu items; kWeak and
// kStrong tell the minimum from the maximum.
const QString kCaption = QStringLiteral("Effet des variations d'obliquité");
const QString kSeasons = QStringLiteral("L'obliquité est responsable de l'existence des saisons");
const QString kWeak =
    QStringLiteral("Une faible obliquité est à mettre en relation avec des saisons moins contrastées");
const QString kStrong =
    QStringLiteral("Une forte obliquité est à mettre en relation avec des saisons plus contrastées");

// A plain picture of one colour, so that the loaded one can be told apart.
bool writePicture(const QTemporaryDir& dir, const QString& name, QColor colour) {
    // save() returns false when the file can't be written, and init() and the re-read test turn
    // that into a failed check. Quality 95 keeps a flat colour close enough to its source for
    // shows().
    QImage image(40, 24, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(dir.filePath(name), "JPEG", 95);
}

// Whether the picture shown is of `colour`, as far as JPEG keeps it.
bool shows(Harness& h, QColor colour) {
    // A margin of 15 absorbs the JPEG loss, yet red, green and blue differ by 255 in two channels,
    // so one can't pass for another.
    return variorbe::testing::showsNear(h["Image2"].picture(), colour, 15);
}

} // namespace

class ObliquityTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void minimumThenMaximum();
    void reopeningTheMenuKeepsThePictureAndEmptiesTheLines();
    void pictureIsReadAgainAtEachChoice();
    void missingPictureIsReportedAndTheProgramGoesOn();

  private:
    // Shared by all the tests of the object, so what one writes or removes there would reach the
    // next if init() didn't restore it.
    QTemporaryDir dir_;
};

// Qt Test runs this before each test function. Both pictures are written anew because one test
// overwrites oblic20.jpg with green and another deletes oblic25.jpg; without this the results
// would depend on the order of the tests.
void ObliquityTest::init() {
    QVERIFY(dir_.isValid());
    QVERIFY(writePicture(dir_, QStringLiteral("oblic20.jpg"), Qt::red));
    QVERIFY(writePicture(dir_, QStringLiteral("oblic25.jpg"), Qt::blue));
}

void ObliquityTest::minimumThenMaximum() {
    Harness h;
    h.platform.pictureDir = QDir(dir_.path());
    h.click(QStringLiteral("ob"));
    // Opening the menu loads nothing by itself: a picture comes with the choice of an item.
    QVERIFY(h["Image2"].picture().isNull());

    h.click(QStringLiteral("obmin"));
    QCOMPARE(h["Frame5"].caption(), kCaption);
    QCOMPARE(h["Label1"].caption(), kSeasons);
    QCOMPARE(h["Label2"].caption(), kWeak);
    QVERIFY(h["Image2"].visible());
    QVERIFY(shows(h, Qt::red));

    h.click(QStringLiteral("oblmax"));
    QCOMPARE(h["Frame5"].caption(), kCaption);
    QCOMPARE(h["Label1"].caption(), kSeasons);
    QCOMPARE(h["Label2"].caption(), kStrong);
    QVERIFY(shows(h, Qt::blue));

    // The platform records the names in the order asked: one request per choice, and none for
    // opening the menu.
    QCOMPARE(h.platform.picturesAsked, QStringList({"oblic20.jpg", "oblic25.jpg"}));
    QVERIFY(h.platform.errors.isEmpty());
    // The items write the strip but neither show it nor switch panels.
    QVERIFY(!h["Frame5"].visible());
    QCOMPARE(h.shownTopicPanels(), QStringList({"Frame3"}));
}

// Leaves through "ex" and comes back, to pin down what survives: the blue picture and the strip's
// caption stay, while both text lines are emptied.
void ObliquityTest::reopeningTheMenuKeepsThePictureAndEmptiesTheLines() {
    Harness h;
    h.platform.pictureDir = QDir(dir_.path());
    h.click(QStringLiteral("ob"));
    h.click(QStringLiteral("oblmax"));
    h.click(QStringLiteral("ex"));
    h.click(QStringLiteral("ob"));

    QCOMPARE(h.shownTopicPanels(), QStringList({"Frame3"}));
    QVERIFY(shows(h, Qt::blue));
    QCOMPARE(h["Frame5"].caption(), kCaption);
    QVERIFY(h["Label1"].caption().isEmpty());
    QVERIFY(h["Label2"].caption().isEmpty());
}

void ObliquityTest::pictureIsReadAgainAtEachChoice() {
    Harness h;
    h.platform.pictureDir = QDir(dir_.path());
    h.click(QStringLiteral("obmin"));
    QVERIFY(shows(h, Qt::red));
    // Same name, new content: a picture kept in memory from the first choice would still show red
    // below.
    QVERIFY(writePicture(dir_, QStringLiteral("oblic20.jpg"), Qt::green));
    h.click(QStringLiteral("obmin"));
    QVERIFY(shows(h, Qt::green));
}

void ObliquityTest::missingPictureIsReportedAndTheProgramGoesOn() {
    Harness h;
    h.platform.pictureDir = QDir(dir_.path());
    // Puts a known red picture in place first, so that the failed load has something to leave
    // untouched.
    h.click(QStringLiteral("obmin"));
    QVERIFY(QFile::remove(dir_.filePath(QStringLiteral("oblic25.jpg"))));

    h.click(QStringLiteral("oblmax"));
    QCOMPARE(h.platform.errors.size(), 1);
    QVERIFY2(h.platform.errors.front().contains(QStringLiteral("oblic25.jpg")),
             qPrintable(h.platform.errors.front()));
    QCOMPARE(h.platform.quits, 0);
    // The lines written before the picture stay; the last picture stays in place.
    QCOMPARE(h["Label2"].caption(), kStrong);
    QVERIFY(shows(h, Qt::red));

    // A good choice after the failure works as usual, and the error count stays at 1 because
    // nothing new is reported.
    h.click(QStringLiteral("obmin"));
    QCOMPARE(h.platform.errors.size(), 1);
    QCOMPARE(h["Label2"].caption(), kWeak);
    QVERIFY(shows(h, Qt::red));
}

QTEST_GUILESS_MAIN(ObliquityTest)
#include "tst_obliquity.moc"
