// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

namespace variorbe::daylength {

// Stands for pi in every angle of the calculator and as the half-turn of the
// day-length formula. Being a little short of pi is what gives "0h 1mn" on the
// polar circle at whole-degree obliquities.
inline constexpr double kHalfTurn = 3.14159;

struct Point {
    double x = 0;
    double y = 0;
};

struct Segment {
    Point from;
    Point to;
};

// The obliquity bar holds tenths of a degree.
double obliquityDegrees(int obliquityBar);
double toRadians(double degrees);

// tan(obliquity) x tan(latitude): 0 on the equator, 1 or more where the Sun stays down.
double tangentProduct(double obliquityDeg, double latitudeDeg);
// Hours of daylight on the northern winter solstice for a tangent product x >= 0.
double daylightHours(double x);
// "8h 34mn": hours and minutes truncated toward zero.
QString dayLengthText(double hours);

// The four readings of the "Calculs" box.
struct Readings {
    QString obliquity;   // "23,4°"
    QString polarCircle; // "66,6°"
    QString latitude;    // "45°"
    QString dayLength;   // "8h 34mn"
};
Readings readings(int obliquityBar, int latitudeDeg, const QLocale& locale = QLocale());

// Places on the sketch of the Earth, in twips of the panel.
Segment axisLine(int obliquityBar);
Segment polarCircleLine(int obliquityBar);
// Top-left corner of the latitude dot.
Point latitudeDot(int obliquityBar, int latitudeDeg);

} // namespace variorbe::daylength
