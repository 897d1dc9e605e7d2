// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry.h"

#include <cmath>
#include <numbers>

namespace variorbe::pictures {

// Turns dates, obliquities and angles into directions in space, places on the orbit and points on
// a picture. A date gives the azimuth of the axis, the azimuth fixes where the seasons and the
// perihelion fall, and an orbit angle becomes a point on the circle or ellipse that a camera then
// flattens to pixels. Angles pass between these functions in degrees and become radians just
// before the trigonometry. Nothing is stored between calls, so their order is free; a vector to be
// normalised must not be zero.
Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(double k, Vec3 a) {
    return {k * a.x, k * a.y, k * a.z};
}
double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 normalised(Vec3 a) {
    return (1.0 / std::sqrt(dot(a, a))) * a;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

double precessionAngle(double years) {
    return 360.0 * years / kPrecessionPeriodYears;
}

double axisAzimuth(double yearsFromNow) {
    // 5000 years turn the axis by 360 * 5000 / 26000, about 69.2°, so the azimuth falls from 180°
    // to about 110.8°.
    return 180.0 - precessionAngle(yearsFromNow);
}

Vec3 rotationAxis(double obliquityDeg, double azimuthDeg) {
    const double e = radians(obliquityDeg);
    const double a = radians(azimuthDeg);
    return {std::sin(e) * std::cos(a), std::sin(e) * std::sin(a), std::cos(e)};
}

double orbitAngle(Season season, double azimuthDeg) {
    // The Earth is opposite the Sun from where it stands: at the December solstice
    // the north pole leans away from the Sun, so the Earth lies along the lean.
    const double quarter = 90.0 * static_cast<int>(season);
    const double angle = std::fmod(azimuthDeg + quarter, 360.0);
    // fmod keeps the sign of its first operand, so a negative angle gains a turn to stay within 0
    // to 360. Today the June solstice gives 180 + 180 = 360, which becomes 0.
    return angle < 0 ? angle + 360.0 : angle;
}

Vec3 orbitPoint(double angleDeg) {
    const double a = radians(angleDeg);
    return {std::cos(a), std::sin(a), 0};
}

Vec3 orbitDirection(double angleDeg) {
    const double a = radians(angleDeg);
    return {-std::sin(a), std::cos(a), 0};
}

double perihelionAngle(double longitudeDeg, double azimuthDeg) {
    // The December solstice (longitude 90°) lies along the lean of the axis.
    const double angle = std::fmod(azimuthDeg + longitudeDeg - 90.0, 360.0);
    return angle < 0 ? angle + 360.0 : angle;
}

double perihelionAngleAt(bool inFuture) {
    // The longitude and the azimuth must belong to the same date. The results are about 192.9°
    // today and 210.6° ahead.
    return inFuture ? perihelionAngle(kPerihelionLongitudeAhead, axisAzimuth(kYearsAhead))
                    : perihelionAngle(kPerihelionLongitudeToday, axisAzimuth(0));
}

double orbitRadius(double angleDeg, double perihelionDeg, double eccentricity) {
    const double e = eccentricity;
    // With a semi-major axis of 1 and an eccentricity of 0.25, this runs from 0.75 at the
    // perihelion to 1.25 at the aphelion.
    return (1 - e * e) / (1 + e * std::cos(radians(angleDeg - perihelionDeg)));
}

Vec3 ellipsePoint(double angleDeg, double perihelionDeg, double eccentricity) {
    return orbitRadius(angleDeg, perihelionDeg, eccentricity) * orbitPoint(angleDeg);
}

Vec3 ellipseCentre(double perihelionDeg, double eccentricity) {
    return -eccentricity * orbitPoint(perihelionDeg);
}

double subsolarLatitude(Vec3 axis, Vec3 towardsSun) {
    return degrees(std::asin(dot(normalised(axis), normalised(towardsSun))));
}

double tropicLatitude(double obliquityDeg) {
    return obliquityDeg;
}

double polarCircleLatitude(double obliquityDeg) {
    return 90.0 - obliquityDeg;
}

Camera orbitCamera(double elevationDeg) {
    const double e = radians(elevationDeg);
    return {{1, 0, 0}, {0, std::sin(e), std::cos(e)}, {0, std::cos(e), -std::sin(e)}};
}

Camera sideCamera(double orbitAngleDeg) {
    const Vec3 forward = orbitDirection(orbitAngleDeg);
    const Vec3 up{0, 0, 1};
    // Forward crossed with up points straight away from the Sun: at orbit angle 0 it is +x.
    return {cross(forward, up), up, forward};
}

QPointF projectDirection(const Camera& camera, Vec3 direction) {
    return {dot(direction, camera.right), -dot(direction, camera.up)};
}

QPointF project(const Camera& camera, Vec3 point, QPointF origin, double scale) {
    return origin + scale * projectDirection(camera, point);
}

double depth(const Camera& camera, Vec3 point) {
    return dot(point, camera.forward);
}

std::vector<Vec3> latitudeCircle(Vec3 axis, double latitudeDeg, int segments) {
    const Vec3 n = normalised(axis);
    // Any direction not along the axis gives a basis of the equator plane.
    const Vec3 helper = std::abs(n.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    const Vec3 u = normalised(cross(helper, n));
    const Vec3 v = cross(n, u);
    const double lat = radians(latitudeDeg);
    const Vec3 centre = std::sin(lat) * n;
    const double r = std::cos(lat);
    std::vector<Vec3> points;
    // Room for both ends of the loop. `segments` must be at least 1, since it divides the turn.
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const double t = 2 * std::numbers::pi * i / segments;
        points.push_back(centre + (r * std::cos(t)) * u + (r * std::sin(t)) * v);
    }
    return points;
}

} // namespace variorbe::pictures
