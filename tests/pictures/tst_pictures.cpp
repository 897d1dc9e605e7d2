// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry.h"

#include <QDir>
#include <QImageReader>
#include <QTest>

#include <cmath>

using namespace variorbe::pictures;

namespace {

// Looks the name up in a directory fixed at build time. A file that can't be read gives a null
// image instead of an error, so callers have to check for it.
QImage readPicture(const QString& name) {
    QImageReader reader(QDir(QStringLiteral(VARIORBE_PICTURE_DIR)).filePath(name));
    // Picks the decoder from the file's bytes rather than from its extension.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// Where the black axis crosses a row inside the globe, or NaN without it: the
// middle of the widest run of dark pixels (JPEG leaves thin dark seams where a
// coloured line meets the night side; the axis is wider than those).
double axisX(const QImage& image, QPointF centre, double radius, double rowAboveCentre) {
    // Image rows are numbered downwards, so a height above the centre is subtracted.
    const int y = qRound(centre.y() - rowAboveCentre);
    int bestStart = 0;
    int bestLength = 0;
    int start = 0;
    int length = 0;
    // At 0.75 of the radius, the highest row measured, the globe is still 0.66 radius wide on each
    // side. Scanning 0.6 therefore stays inside it and keeps a dark background out.
    for (int x = qRound(centre.x() - 0.6 * radius); x <= qRound(centre.x() + 0.6 * radius) + 1; ++x) {
        const QColor c = image.pixelColor(x, y);
        // The brightest channel decides, so a strongly coloured pixel with a single high channel
        // does not count as dark.
        if (std::max({c.red(), c.green(), c.blue()}) < 60) {
            if (length == 0) {
                start = x;
            }
            ++length;
        } else {
            length = 0;
        }
        // Updated at every pixel, so a run that reaches the end of the scan counts too. Among runs
        // of equal width the leftmost wins.
        if (length > bestLength) {
            bestStart = start;
            bestLength = length;
        }
    }
    // Runs of one or two pixels are taken for seams, not the axis. The middle may fall between
    // pixels: a run of 4 from x = 10 gives 11.5.
    return bestLength < 3 ? std::nan("") : bestStart + (bestLength - 1) / 2.0;
}

// How the axis leans on the picture, in degrees from the vertical, positive when
// its upper end leans to the right: measured on the drawn pixels.
double measuredLean(const QImage& image, QPointF centre, double radius) {
    // Both rows lie above the centre, on the upper half of the globe, and far enough apart for a
    // slope to be read from whole pixels.
    const double low = 0.3 * radius;
    const double high = 0.75 * radius;
    const double xLow = axisX(image, centre, radius, low);
    const double xHigh = axisX(image, centre, radius, high);
    // The horizontal shift comes first, which makes this the angle from the vertical. With a
    // radius of 100 the rows are 45 apart, and a shift of 19.5 gives about 23.4°. A NaN from axisX
    // passes through and fails the callers' comparisons.
    return degrees(std::atan2(xHigh - xLow, high - low));
}

// The last condition is what rejects greys: (120, 120, 120) lies within all three channel bands,
// but its blue does not exceed its red by 30.
bool isOrbitInk(const QColor& c) {
    // The orbit's slate blue, told apart from the globe's night and day blues and the grey guides.
    return std::abs(c.red() - 90) < 40 && std::abs(c.green() - 110) < 40 && std::abs(c.blue() - 160) < 45 &&
           c.blue() > c.red() + 30;
}

// The middle of the Sun's bright yellow disc on the orbit side of a slide.
QPointF sunCentre(const QImage& image) {
    double sx = 0;
    double sy = 0;
    int n = 0;
    // The bounds are pixels of the slide, so the image must be at least 900 wide and 820 high.
    for (int y = 110; y < 820; ++y) {
        for (int x = 0; x < 900; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limit on blue keeps white out, which would pass the tests on red and green.
            if (c.red() > 235 && c.green() > 200 && c.blue() < 140) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    // Fewer than 500 matching pixels are not taken for the disc. The negative point signals this,
    // and the caller has to test for it before using the position; it also avoids a division by
    // zero.
    return n < 500 ? QPointF(-1, -1) : QPointF(sx / n, sy / n);
}

// The share of an orbit's points, seen from the Sun at `sun`, that land on orbit ink.
double shareOnTheOrbit(const QImage& image, QPointF sun, double perihelion, double eccentricity) {
    // Must use the elevation the slides were drawn with, since it sets how much the orbit is
    // flattened.
    const Camera camera = orbitCamera(layout::kSlideOrbitElevation);
    int hits = 0;
    constexpr int kSamples = 120;
    for (int i = 0; i < kSamples; ++i) {
        const double angle = 360.0 * i / kSamples;
        // The ellipse in polar form around a focus, with a semi-major axis of 1. At the perihelion
        // it gives 1 − e, opposite it 1 + e, and with e = 0 it is 1 everywhere, which is how the
        // caller asks for a circle.
        const double r =
            (1 - eccentricity * eccentricity) / (1 + eccentricity * std::cos(radians(angle - perihelion)));
        const QPointF at = sun + layout::kSlideOrbitScale * r * projectDirection(camera, orbitPoint(angle));
        // Accepts ink up to three pixels away in either direction, to absorb rounding and the blur
        // of JPEG. Both loops stop at the first hit, so a sample counts once.
        bool found = false;
        for (int dy = -3; dy <= 3 && !found; ++dy) {
            for (int dx = -3; dx <= 3 && !found; ++dx) {
                const QPoint px = at.toPoint() + QPoint(dx, dy);
                // The bounds check comes first, so a sample projected outside the picture is a
                // miss and its pixel is never read.
                found = image.rect().contains(px) && isOrbitInk(image.pixelColor(px));
            }
        }
        hits += found ? 1 : 0;
    }
    // Samples where something else is drawn over the line count as misses, so even a correct orbit
    // need not reach 1.
    return double(hits) / kSamples;
}

} // namespace

// Some tests check the geometry functions by calculation alone; others measure pixels or read the
// text stored in the JPEG files and compare them with those same functions. As Qt Test requires,
// each _data slot supplies the rows for the slot that shares its name.
class PicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void eventsFallWhereTheAxisSays_data();
    void eventsFallWhereTheAxisSays();
    void precessionMovesThePlacesBack();
    void perihelionFollowsLa2004_data();
    void perihelionFollowsLa2004();
    void drawnOrbitHasTheSunAtAFocus();
    void sideViewHasTheSunOnTheLeft();
    void latitudeCirclesLieAtTheirLatitude_data();
    void latitudeCirclesLieAtTheirLatitude();
    void everyFileDecodesAtItsSize_data();
    void everyFileDecodesAtItsSize();
    void drawnAxisLeansAsTheGeometrySays_data();
    void drawnAxisLeansAsTheGeometrySays();
    void largerObliquityLeansMore();
    void slideOrbitIsAnEllipseAroundTheSun_data();
    void slideOrbitIsAnEllipseAroundTheSun();
    void descriptionsFollowThePictures_data();
    void descriptionsFollowThePictures();
};

void PicturesTest::eventsFallWhereTheAxisSays_data() {
    QTest::addColumn<double>("years");
    QTest::addColumn<int>("season");
    QTest::addColumn<double>("subsolar"); // latitude where the Sun stands overhead
    for (double years : {0.0, kYearsAhead}) {
        const QByteArray when = years == 0 ? "today" : "in 5000 years";
        // The season is an index into kSeasons, whose order these rows rely on: December, March,
        // June, September. In December the Sun stands overhead in the south, hence the negative
        // latitude.
        QTest::newRow(when + ", December solstice") << years << 0 << -kObliquityToday;
        QTest::newRow(when + ", March equinox") << years << 1 << 0.0;
        QTest::newRow(when + ", June solstice") << years << 2 << kObliquityToday;
        QTest::newRow(when + ", September equinox") << years << 3 << 0.0;
    }
}

void PicturesTest::eventsFallWhereTheAxisSays() {
    QFETCH(double, years);
    QFETCH(int, season);
    QFETCH(double, subsolar);
    // One azimuth feeds both the axis and the place on the orbit, so the test shows that the two
    // calculations agree on where each season falls.
    const double azimuth = axisAzimuth(years);
    const Vec3 axis = rotationAxis(kObliquityToday, azimuth);
    const Vec3 earth = orbitPoint(orbitAngle(kSeasons[season], azimuth));
    // The Sun is at the origin, so the direction from the Earth to it is the orbit point reversed.
    QVERIFY(std::abs(subsolarLatitude(axis, -1.0 * earth) - subsolar) < 1e-9);
}

void PicturesTest::precessionMovesThePlacesBack() {
    // 360° × 5000 / 26 000 = 69.2308°, for a full turn of the axis in 26 000 years.
    QVERIFY(std::abs(precessionAngle(kYearsAhead) - 69.2308) < 1e-3);
    // Against the Earth's motion: the December solstice comes 69° earlier on the orbit.
    const double today = orbitAngle(Season::DecemberSolstice, axisAzimuth(0));
    // The two angles are subtracted below without wrapping, which holds only while neither has
    // passed 360° between the dates.
    const double later = orbitAngle(Season::DecemberSolstice, axisAzimuth(kYearsAhead));
    QVERIFY(std::abs(today - later - precessionAngle(kYearsAhead)) < 1e-9);
    // Today's places are then no longer solstices and equinoxes.
    const Vec3 axis = rotationAxis(kObliquityToday, axisAzimuth(kYearsAhead));
    // With an obliquity of 23.4°, the sine of the latitude shrinks by cos 69.2°, which leaves
    // about 8° at the old solstice. At the old equinox the factor is sin 69.2°, giving about 22°.
    // The limits of 10° and 20° sit on either side.
    const double atOldSolstice = subsolarLatitude(axis, -1.0 * orbitPoint(today));
    const double atOldEquinox =
        subsolarLatitude(axis, -1.0 * orbitPoint(orbitAngle(Season::MarchEquinox, axisAzimuth(0))));
    QVERIFY2(std::abs(atOldSolstice) < 10, qPrintable(QString::number(atOldSolstice)));
    QVERIFY2(std::abs(atOldEquinox) > 20, qPrintable(QString::number(atOldEquinox)));
}

void PicturesTest::perihelionFollowsLa2004_data() {
    QTest::addColumn<bool>("inFuture");
    QTest::addColumn<int>("season");
    QTest::addColumn<double>("perihelionAfter"); // degrees along the orbit from the event
    // Today the December solstice comes about 13 days (12.9°) before the perihelion;
    // in 5000 years the perihelion lies just after the March equinox.
    QTest::newRow("today, December solstice") << false << 0 << 12.92;
    // The June solstice is opposite the December one, so the perihelion lies 180° further on:
    // 12.92 + 180 = 192.92.
    QTest::newRow("today, June solstice: aphelion 12.9° later") << false << 2 << 192.92;
    QTest::newRow("in 5000 years, March equinox") << true << 1 << 9.84;
}

void PicturesTest::perihelionFollowsLa2004() {
    QFETCH(bool, inFuture);
    QFETCH(int, season);
    QFETCH(double, perihelionAfter);
    const double event = orbitAngle(kSeasons[season], axisAzimuth(inFuture ? kYearsAhead : 0));
    // std::fmod keeps the sign of its first argument, so 720 is added to make it positive. A
    // difference of −347.08 becomes 372.92 and then 12.92.
    const double after = std::fmod(perihelionAngleAt(inFuture) - event + 720, 360);
    QVERIFY2(std::abs(after - perihelionAfter) < 0.01, qPrintable(QString::number(after)));
}

void PicturesTest::drawnOrbitHasTheSunAtAFocus() {
    // Among the stars the perihelion moves forward about 18° while the axis turns 69° back.
    const double advance = perihelionAngleAt(true) - perihelionAngleAt(false);
    QVERIFY2(advance > 17 && advance < 18.5, qPrintable(QString::number(advance)));
    for (double perihelion : {perihelionAngleAt(false), perihelionAngleAt(true)}) {
        const double e = kDrawnEccentricity;
        // The Sun, at the origin, is one focus. The centre lies midway between the foci, so
        // doubling it gives the other.
        const Vec3 otherFocus = 2.0 * ellipseCentre(perihelion, e);
        // Lengths are in units of the semi-major axis, so the nearest and farthest distances are 1
        // − e and 1 + e, and the major axis below is 2.
        QVERIFY(std::abs(orbitRadius(perihelion, perihelion, e) - (1 - e)) < 1e-12);
        QVERIFY(std::abs(orbitRadius(perihelion + 180, perihelion, e) - (1 + e)) < 1e-12);
        for (double angle = 0; angle < 360; angle += 7.5) {
            const Vec3 p = ellipsePoint(angle, perihelion, e);
            const Vec3 q = p - otherFocus;
            // The sum of the distances to both foci is the major axis.
            QVERIFY(std::abs(std::sqrt(dot(p, p)) + std::sqrt(dot(q, q)) - 2) < 1e-12);
        }
    }
}

void PicturesTest::sideViewHasTheSunOnTheLeft() {
    for (double angle = 0; angle < 360; angle += 15) {
        // The camera turns with the Earth's place on the orbit, so the Sun has to project to (−1,
        // 0) at every angle. The signs expected for the drawn leans depend on this.
        const QPointF sun = projectDirection(sideCamera(angle), -1.0 * orbitPoint(angle));
        QVERIFY(std::abs(sun.x() + 1) < 1e-9);
        QVERIFY(std::abs(sun.y()) < 1e-9);
    }
}

void PicturesTest::latitudeCirclesLieAtTheirLatitude_data() {
    QTest::addColumn<double>("obliquity");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("latitude");
    QTest::newRow("arctic circle, today") << kObliquityToday << 180.0 << polarCircleLatitude(kObliquityToday);
    QTest::newRow("tropic of Capricorn, 25°") << 25.0 << 180.0 << -tropicLatitude(25);
    QTest::newRow("equator, axis turned") << kObliquityToday << axisAzimuth(kYearsAhead) << 0.0;
    // Without obliquity the axis has no direction in which to lean, a special case for code that
    // builds a circle around it.
    QTest::newRow("axis upright") << 0.0 << 0.0 << 45.0;
}

void PicturesTest::latitudeCirclesLieAtTheirLatitude() {
    QFETCH(double, obliquity);
    QFETCH(double, azimuth);
    QFETCH(double, latitude);
    const Vec3 axis = rotationAxis(obliquity, azimuth);
    const std::vector<Vec3> points = latitudeCircle(axis, latitude, 36);
    // Asking for 36 steps gives 37 points, one more than the steps.
    QCOMPARE(points.size(), std::size_t(37));
    for (const Vec3& p : points) {
        // Checked first because the dot product with the axis is the sine of the latitude only for
        // vectors of length 1.
        QVERIFY(std::abs(dot(p, p) - 1) < 1e-9);
        QVERIFY(std::abs(degrees(std::asin(dot(p, axis))) - latitude) < 1e-9);
    }
}

void PicturesTest::everyFileDecodesAtItsSize_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    const QSize slide = layout::kSlide.toSize();
    QTest::newRow("oriaxe") << "oriaxe.jpg" << slide;
    for (int i = 1; i <= 8; ++i) {
        const QString name = QStringLiteral("prec%1.jpg").arg(i);
        QTest::newRow(qPrintable(name)) << name << slide;
    }
    QTest::newRow("oblic20") << "oblic20.jpg" << layout::kObliquity.toSize();
    QTest::newRow("oblic25") << "oblic25.jpg" << layout::kObliquity.toSize();
}

void PicturesTest::everyFileDecodesAtItsSize() {
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QImageReader reader(QDir(QStringLiteral(VARIORBE_PICTURE_DIR)).filePath(file));
    // Asked before read(), because once the image has been read the reader may no longer report a
    // format.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    // Twice the box it is shown in, in the same proportions.
    const QSizeF box = size == layout::kSlide.toSize() ? QSizeF(10695, 6975) : QSizeF(8535, 5295);
    // The proportions are about 1.533 for a slide and 1.612 for an obliquity picture. The
    // tolerance leaves room for rounding to whole pixels but can't confuse the two.
    QVERIFY(std::abs(size.width() / double(size.height()) - box.width() / box.height()) < 0.005);
    // Its description, for screen readers, survives decoding at the size of a box.
    QImageReader scaled(QDir(QStringLiteral(VARIORBE_PICTURE_DIR)).filePath(file));
    // Has to be set before read(), since it changes how the picture is decoded.
    scaled.setScaledSize(size / 2);
    const QString description = scaled.read().text(QStringLiteral("Description"));
    QVERIFY2(description.size() > 40, qPrintable(description));
    QVERIFY(!description.contains(QLatin1Char('\n')));
}

void PicturesTest::drawnAxisLeansAsTheGeometrySays_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("lean");
    // Seen from the side with the Sun on the left: the north pole leans away
    // from it at the December solstice, towards it in June, along the view at the equinoxes.
    const double e = kObliquityToday;
    const QPointF slide = layout::kSlideEarth;
    const double r = layout::kSlideEarthRadius;
    QTest::newRow("prec1: December, today") << "prec1.jpg" << slide << r << e;
    // At an equinox the axis tilts along the line of sight, so it is drawn upright although the
    // obliquity is unchanged.
    QTest::newRow("prec2: March, today") << "prec2.jpg" << slide << r << 0.0;
    QTest::newRow("prec3: June, today") << "prec3.jpg" << slide << r << -e;
    QTest::newRow("prec4: September, today") << "prec4.jpg" << slide << r << 0.0;
    // The leans of the first four rows return: precession moves the seasons along the orbit
    // without changing the tilt, and the side view follows the Earth.
    QTest::newRow("prec5: December, in 5000 years") << "prec5.jpg" << slide << r << e;
    QTest::newRow("prec6: March, in 5000 years") << "prec6.jpg" << slide << r << 0.0;
    QTest::newRow("prec7: June, in 5000 years") << "prec7.jpg" << slide << r << -e;
    QTest::newRow("prec8: September, in 5000 years") << "prec8.jpg" << slide << r << 0.0;
    QTest::newRow("oblic20: June, 20°")
        << "oblic20.jpg" << layout::kObliquityEarth << layout::kObliquityEarthRadius << -20.0;
    QTest::newRow("oblic25: June, 25°")
        << "oblic25.jpg" << layout::kObliquityEarth << layout::kObliquityEarthRadius << -25.0;
}

void PicturesTest::drawnAxisLeansAsTheGeometrySays() {
    QFETCH(QString, file);
    QFETCH(QPointF, centre);
    QFETCH(double, radius);
    QFETCH(double, lean);
    const QImage image = readPicture(file);
    QVERIFY(!image.isNull());
    const double measured = measuredLean(image, centre, radius);
    // Written so that a NaN, meaning no axis was found, makes the comparison false and fails the
    // test.
    QVERIFY2(std::abs(measured - lean) < 1.5, qPrintable(QStringLiteral("%1°").arg(measured)));
}

void PicturesTest::largerObliquityLeansMore() {
    const QPointF c = layout::kObliquityEarth;
    const double r = layout::kObliquityEarthRadius;
    const double lean20 = measuredLean(readPicture("oblic20.jpg"), c, r);
    const double lean25 = measuredLean(readPicture("oblic25.jpg"), c, r);
    // In June the leans are negative, so they are negated to compare their sizes. The true gap is
    // 5°; asking for more than 3° leaves 2° for the errors of both measurements.
    QVERIFY2(-lean25 > -lean20 + 3, qPrintable(QStringLiteral("%1° vs %2°").arg(lean25).arg(lean20)));
}

void PicturesTest::slideOrbitIsAnEllipseAroundTheSun_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("inFuture");
    for (int i = 1; i <= 8; ++i) {
        const QString name = QStringLiteral("prec%1.jpg").arg(i);
        // The pictures prec5 to prec8 show the state in 5000 years.
        QTest::newRow(qPrintable(name)) << name << (i > 4);
    }
}

void PicturesTest::slideOrbitIsAnEllipseAroundTheSun() {
    QFETCH(QString, file);
    QFETCH(bool, inFuture);
    const QImage image = readPicture(file);
    QVERIFY(!image.isNull());
    const QPointF sun = sunCentre(image);
    // Rejects the (−1, −1) that sunCentre() returns when it finds no disc.
    QVERIFY(sun.x() > 0);
    // The Sun stands off the ellipse's centre, towards the perihelion, by a·e.
    const double perihelion = perihelionAngleAt(inFuture);
    const double e = kDrawnEccentricity;
    // The semi-major axis towards the perihelion, in pixels. It goes through the same camera as
    // the drawing, so the flattening is included, and e times this vector is the Sun's expected
    // offset.
    const QPointF towardsPerihelion =
        layout::kSlideOrbitScale *
        projectDirection(orbitCamera(layout::kSlideOrbitElevation), orbitPoint(perihelion));
    const QPointF offset = sun - layout::kSlideOrbitCentre;
    const QPointF expected = e * towardsPerihelion;
    QVERIFY2(std::hypot(offset.x() - expected.x(), offset.y() - expected.y()) < 4,
             qPrintable(QStringLiteral("Sun at %1, %2").arg(sun.x()).arg(sun.y())));
    // Most of the orbit ink lies on that ellipse; hardly any on the one with the
    // perihelion on the other side, or on a circle around the Sun.
    const double onEllipse = shareOnTheOrbit(image, sun, perihelion, e);
    const double mirrored = shareOnTheOrbit(image, sun, perihelion + 180, e);
    const double circle = shareOnTheOrbit(image, sun, perihelion, 0);
    QVERIFY2(onEllipse > 0.75, qPrintable(QString::number(onEllipse)));
    QVERIFY2(mirrored < 0.2, qPrintable(QString::number(mirrored)));
    QVERIFY2(circle < 0.2, qPrintable(QString::number(circle)));
}

void PicturesTest::descriptionsFollowThePictures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("says");
    QTest::newRow("oriaxe") << "oriaxe.jpg" << QStringList{"pôle Nord (N)", "pôle Sud (S)", "26 000 ans"};
    QTest::newRow("prec1") << "prec1.jpg"
                           << QStringList{"excentricité exagérée", "13 jours après le solstice de décembre",
                                          "Ce solstice a lieu près du périhélie", "hémisphère Sud : été"};
    QTest::newRow("prec3") << "prec3.jpg" << QStringList{"Ce solstice a lieu près de l'aphélie"};
    // These angles are the ones tested above on the geometry: 69° for the axis and about 18° for
    // the perihelion.
    QTest::newRow("prec6") << "prec6.jpg"
                           << QStringList{"environ 69°", "environ 18°",
                                          "Cet équinoxe a lieu près du périhélie"};
    QTest::newRow("prec8") << "prec8.jpg" << QStringList{"Cet équinoxe a lieu près de l'aphélie"};
    // Both obliquity pictures lie outside the range quoted in their text, 20° below it and 25°
    // above.
    QTest::newRow("oblic20") << "oblic20.jpg" << QStringList{"20°", "entre 22,1° et 24,5°"};
    QTest::newRow("oblic25") << "oblic25.jpg" << QStringList{"25°", "entre 22,1° et 24,5°"};
}

void PicturesTest::descriptionsFollowThePictures() {
    QFETCH(QString, file);
    QFETCH(QStringList, says);
    // A picture that can't be read yields an empty text, so the first phrase looked for already
    // fails.
    const QString description = readPicture(file).text(QStringLiteral("Description"));
    for (const QString& words : says) {
        QVERIFY2(description.contains(words), qPrintable(words + QStringLiteral(" | ") + description));
    }
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "tst_pictures.moc"
