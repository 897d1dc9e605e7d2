// SPDX-License-Identifier: GPL-3.0-or-later
#include "daylength.h"

#include "numberformat.h"

#include <cmath>

namespace variorbe::daylength {

namespace {

// Earth disc of the sketch: centre and radius, and the half-length of the axis.
constexpr double kCentreX = 3100;
constexpr double kCentreY = 1910;
constexpr double kRadius = 950;
constexpr double kAxisHalf = 1300;

QString degreesText(const QString& number) {
    return number.left(5) + QStringLiteral("°");
}

} // namespace

double obliquityDegrees(int obliquityBar) {
    return obliquityBar / 10.0;
}

double toRadians(double degrees) {
    return degrees / 180 * kHalfTurn;
}

double tangentProduct(double obliquityDeg, double latitudeDeg) {
    return std::tan(toRadians(obliquityDeg)) * std::tan(toRadians(latitudeDeg));
}

double daylightHours(double x) {
    double halfArc = 0; // x >= 1: the Sun does not rise
    if (x == 0) {
        halfArc = kHalfTurn / 2;
    } else if (x < 1) {
        halfArc = std::atan(std::sqrt(1 - x * x) / x);
    }
    // Dividing first keeps the equator at exactly 12 hours.
    return halfArc / kHalfTurn * 24;
}

QString dayLengthText(double hours) {
    const double whole = std::trunc(hours);
    const double minutes = std::trunc((hours - whole) * 60);
    return QString::number(static_cast<int>(whole)) + QStringLiteral("h ") +
           QString::number(static_cast<int>(minutes)) + QStringLiteral("mn");
}

Readings readings(int obliquityBar, int latitudeDeg, const QLocale& locale) {
    // The obliquity is shown from its single-precision value, the polar circle from its double one.
    const float obliquity = static_cast<float>(obliquityDegrees(obliquityBar));
    const double polarCircle = (900 - obliquityBar) / 10.0;
    const double x = tangentProduct(obliquityDegrees(obliquityBar), latitudeDeg);
    return {degreesText(writeNumber(obliquity, 7, locale)), degreesText(writeNumber(polarCircle, 15, locale)),
            degreesText(QString::number(latitudeDeg)), dayLengthText(daylightHours(x))};
}

Segment axisLine(int obliquityBar) {
    const double e = toRadians(obliquityDegrees(obliquityBar));
    const double dx = kAxisHalf * std::sin(e);
    const double dy = kAxisHalf * std::cos(e);
    return {{kCentreX + dx, kCentreY + dy}, {kCentreX - dx, kCentreY - dy}};
}

Segment polarCircleLine(int obliquityBar) {
    // Twice the obliquity, formed from the bar value directly.
    const double twice = toRadians(obliquityBar / 5.0);
    return {{kCentreX, 960}, {kCentreX - kRadius * std::sin(twice), kCentreY - kRadius * std::cos(twice)}};
}

Point latitudeDot(int obliquityBar, int latitudeDeg) {
    const double t = toRadians(latitudeDeg + obliquityDegrees(obliquityBar));
    return {3050 + kRadius * std::cos(t), 1800 - kRadius * std::sin(t)};
}

} // namespace variorbe::daylength
