#include "geometry.h"

#include <QDir>
#include <QImageReader>
#include <QTest>

#include <cmath>

using namespace variorbe::pictures;

namespace {

QImage readPicture(const QString& name) {
    QImageReader reader(QDir(QStringLiteral(VARIORBE_PICTURE_DIR)).filePath(name));
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// Where the black axis crosses a row inside the globe, or NaN without it: the
// middle of the widest run of dark pixels (JPEG leaves thin dark seams where a
// coloured line meets the night side; the axis is wider than those).
double axisX(const QImage& image, QPointF centre, double radius, double rowAboveCentre) {
    const int y = qRound(centre.y() - rowAboveCentre);
    int bestStart = 0;
    int bestLength = 0;
    int start = 0;
    int length = 0;
    for (int x = qRound(centre.x() - 0.6 * radius); x <= qRound(centre.x() + 0.6 * radius) + 1; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::max({c.red(), c.green(), c.blue()}) < 60) {
            if (length == 0) {
                start = x;
            }
            ++length;
        } else {
            length = 0;
        }
        if (length > bestLength) {
            bestStart = start;
            bestLength = length;
        }
    }
    return bestLength < 3 ? std::nan("") : bestStart + (bestLength - 1) / 2.0;
}

// How the axis leans on the picture, in degrees from the vertical, positive when
// its upper end leans to the right: measured on the drawn pixels.
double measuredLean(const QImage& image, QPointF centre, double radius) {
    const double low = 0.3 * radius;
    const double high = 0.75 * radius;
    const double xLow = axisX(image, centre, radius, low);
    const double xHigh = axisX(image, centre, radius, high);
    return degrees(std::atan2(xHigh - xLow, high - low));
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void eventsFallWhereTheAxisSays_data();
    void eventsFallWhereTheAxisSays();
    void precessionMovesThePlacesBack();
    void sideViewHasTheSunOnTheLeft();
    void latitudeCirclesLieAtTheirLatitude_data();
    void latitudeCirclesLieAtTheirLatitude();
    void everyFileDecodesAtItsSize_data();
    void everyFileDecodesAtItsSize();
    void drawnAxisLeansAsTheGeometrySays_data();
    void drawnAxisLeansAsTheGeometrySays();
    void largerObliquityLeansMore();
};

void PicturesTest::eventsFallWhereTheAxisSays_data() {
    QTest::addColumn<double>("years");
    QTest::addColumn<int>("season");
    QTest::addColumn<double>("subsolar"); // latitude where the Sun stands overhead
    for (double years : {0.0, kYearsAhead}) {
        const QByteArray when = years == 0 ? "today" : "in 5000 years";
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
    const double azimuth = axisAzimuth(years);
    const Vec3 axis = rotationAxis(kObliquityToday, azimuth);
    const Vec3 earth = orbitPoint(orbitAngle(kSeasons[season], azimuth));
    QVERIFY(std::abs(subsolarLatitude(axis, -1.0 * earth) - subsolar) < 1e-9);
}

void PicturesTest::precessionMovesThePlacesBack() {
    QVERIFY(std::abs(precessionAngle(kYearsAhead) - 69.2308) < 1e-3);
    // Against the Earth's motion: the December solstice comes 69° earlier on the orbit.
    const double today = orbitAngle(Season::DecemberSolstice, axisAzimuth(0));
    const double later = orbitAngle(Season::DecemberSolstice, axisAzimuth(kYearsAhead));
    QVERIFY(std::abs(today - later - precessionAngle(kYearsAhead)) < 1e-9);
    // Today's places are then no longer solstices and equinoxes.
    const Vec3 axis = rotationAxis(kObliquityToday, axisAzimuth(kYearsAhead));
    const double atOldSolstice = subsolarLatitude(axis, -1.0 * orbitPoint(today));
    const double atOldEquinox =
        subsolarLatitude(axis, -1.0 * orbitPoint(orbitAngle(Season::MarchEquinox, axisAzimuth(0))));
    QVERIFY2(std::abs(atOldSolstice) < 10, qPrintable(QString::number(atOldSolstice)));
    QVERIFY2(std::abs(atOldEquinox) > 20, qPrintable(QString::number(atOldEquinox)));
}

void PicturesTest::sideViewHasTheSunOnTheLeft() {
    for (double angle = 0; angle < 360; angle += 15) {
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
    QTest::newRow("axis upright") << 0.0 << 0.0 << 45.0;
}

void PicturesTest::latitudeCirclesLieAtTheirLatitude() {
    QFETCH(double, obliquity);
    QFETCH(double, azimuth);
    QFETCH(double, latitude);
    const Vec3 axis = rotationAxis(obliquity, azimuth);
    const std::vector<Vec3> points = latitudeCircle(axis, latitude, 36);
    QCOMPARE(points.size(), std::size_t(37));
    for (const Vec3& p : points) {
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
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    // Twice the box it is shown in, in the same proportions.
    const QSizeF box = size == layout::kSlide.toSize() ? QSizeF(10695, 6975) : QSizeF(8535, 5295);
    QVERIFY(std::abs(size.width() / double(size.height()) - box.width() / box.height()) < 0.005);
    // Its description, for screen readers, survives decoding at the size of a box.
    QImageReader scaled(QDir(QStringLiteral(VARIORBE_PICTURE_DIR)).filePath(file));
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
    QTest::newRow("prec2: March, today") << "prec2.jpg" << slide << r << 0.0;
    QTest::newRow("prec3: June, today") << "prec3.jpg" << slide << r << -e;
    QTest::newRow("prec4: September, today") << "prec4.jpg" << slide << r << 0.0;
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
    QVERIFY2(std::abs(measured - lean) < 1.5, qPrintable(QStringLiteral("%1°").arg(measured)));
}

void PicturesTest::largerObliquityLeansMore() {
    const QPointF c = layout::kObliquityEarth;
    const double r = layout::kObliquityEarthRadius;
    const double lean20 = measuredLean(readPicture("oblic20.jpg"), c, r);
    const double lean25 = measuredLean(readPicture("oblic25.jpg"), c, r);
    QVERIFY2(-lean25 > -lean20 + 3, qPrintable(QStringLiteral("%1° vs %2°").arg(lean25).arg(lean20)));
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "tst_pictures.moc"
