// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The astronomy behind the teaching pictures, as plain numbers. Space is the
// ecliptic frame: the Sun at the origin, the orbit in the x-y plane, z towards
// the north side of the orbit plane. The Earth runs anticlockwise seen from +z.

#include <QPointF>
#include <QSizeF>

#include <array>
#include <vector>

namespace variorbe::pictures {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(double k, Vec3 a);
double dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
Vec3 normalised(Vec3 a);

double radians(double degrees);
double degrees(double radians);

inline constexpr double kObliquityToday = 23.45;        // degrees
inline constexpr double kPrecessionPeriodYears = 26000; // one turn of the axis on its cone
inline constexpr double kYearsAhead = 5000;             // the second example

// How far the axis turns on its cone in `years`, in degrees.
double precessionAngle(double years);

// Where the north end of the axis leans, as an angle in the orbit plane (degrees
// from +x, anticlockwise seen from +z). Today it leans towards -x; precession
// turns it clockwise seen from the north, against the Earth's own motion.
double axisAzimuth(double yearsFromNow);

// The rotation axis (unit vector towards the north pole).
Vec3 rotationAxis(double obliquityDeg, double azimuthDeg);

// The four events of the seasons, in the order the animations show them.
enum class Season { DecemberSolstice, MarchEquinox, JuneSolstice, SeptemberEquinox };
inline constexpr std::array<Season, 4> kSeasons = {Season::DecemberSolstice, Season::MarchEquinox,
                                                   Season::JuneSolstice, Season::SeptemberEquinox};

// Where on the orbit (angle of the Earth seen from the Sun, degrees) the event
// falls when the axis leans towards `azimuthDeg`: at the December solstice the
// north pole leans straight away from the Sun, and each later event lies a
// quarter turn further along the orbit.
double orbitAngle(Season season, double azimuthDeg);

// The direction from the Sun to the Earth at orbit angle `angleDeg` (a unit
// vector), and the direction of motion on a circular orbit there.
Vec3 orbitPoint(double angleDeg);
Vec3 orbitDirection(double angleDeg);

// The slides draw the orbit as an ellipse with the Sun at a focus and a
// semi-major axis of 1. Its eccentricity is exaggerated for the eye: the real
// one, about 0.017, would look like a circle around the Sun.
inline constexpr double kDrawnEccentricity = 0.25;

// Longitude of the perihelion, heliocentric, counted from the March equinox of
// the date (degrees), in the La2004 solution (Laskar et al. 2004, A&A 428,
// 261-285): at J2000 and 5000 years later.
inline constexpr double kPerihelionLongitudeToday = 102.9179;
inline constexpr double kPerihelionLongitudeAhead = 189.8446;

// Obliquity over the last 700 000 years in the same solution: 22.08° to 24.45°.
inline constexpr double kObliquityLeast700kyr = 22.1;
inline constexpr double kObliquityMost700kyr = 24.5;

// Where the perihelion of longitude `longitudeDeg` lies on the orbit (orbit
// angle, degrees) when the axis leans towards `azimuthDeg`: longitudes count
// from the March equinox, which itself turns with the axis.
double perihelionAngle(double longitudeDeg, double azimuthDeg);

// The perihelion on the orbit of the slides, today or kYearsAhead years from now.
double perihelionAngleAt(bool inFuture);

// The Earth on the drawn ellipse at orbit angle `angleDeg`, seen from the Sun
// (at the origin), its perihelion at `perihelionDeg`.
double orbitRadius(double angleDeg, double perihelionDeg, double eccentricity);
Vec3 ellipsePoint(double angleDeg, double perihelionDeg, double eccentricity);
// The centre of that ellipse: a·e from the Sun, on the aphelion side.
Vec3 ellipseCentre(double perihelionDeg, double eccentricity);

// The latitude where the Sun stands overhead at noon (degrees, north positive):
// ± the obliquity at the solstices, 0 at the equinoxes.
double subsolarLatitude(Vec3 axis, Vec3 towardsSun);

// Latitudes that obliquity fixes: the tropics and the polar circles.
double tropicLatitude(double obliquityDeg);
double polarCircleLatitude(double obliquityDeg);

// An orthographic view: what lies along `right` goes right on the picture,
// along `up` goes up; `forward` points into the picture, away from the viewer.
struct Camera {
    Vec3 right;
    Vec3 up;
    Vec3 forward;
};

// A view of the orbit plane from the near side (-y), raised `elevationDeg` above it.
Camera orbitCamera(double elevationDeg);
// A level view of the Earth looking along its motion: the Sun lies to the left.
Camera sideCamera(double orbitAngleDeg);

// A point in space on the picture: `origin` is where the space origin lands,
// `scale` how many pixels a unit of space spans.
QPointF project(const Camera& camera, Vec3 point, QPointF origin, double scale);
// A direction in space as seen on the picture, in pixels per unit (y grows downwards).
QPointF projectDirection(const Camera& camera, Vec3 direction);
// Distance from the viewer: larger is further away.
double depth(const Camera& camera, Vec3 point);

// Points of the circle of latitude `latitudeDeg` on a globe of radius 1 whose
// north pole lies along `axis`, evenly spaced, first point repeated at the end.
std::vector<Vec3> latitudeCircle(Vec3 axis, double latitudeDeg, int segments);

// Where the big drawings of each picture stand, so that checks can find them.
namespace layout {
inline constexpr QSizeF kSlide(1426, 930);       // twice the 10695 x 6975-twip box
inline constexpr QSizeF kObliquity(1138, 706);   // twice the 8535 x 5295-twip box
inline constexpr QPointF kSlideEarth(1140, 415); // the side view of the Earth in each slide
inline constexpr double kSlideEarthRadius = 130;
// The orbit of each slide, seen from kSlideOrbitElevation degrees above its
// plane: its ellipse's centre lands on kSlideOrbitCentre, and a unit of space
// spans kSlideOrbitScale pixels.
inline constexpr QPointF kSlideOrbitCentre(460, 484);
inline constexpr double kSlideOrbitScale = 330;
inline constexpr double kSlideOrbitElevation = 34;
inline constexpr QPointF kObliquityEarth(470, 390);
inline constexpr double kObliquityEarthRadius = 185;
} // namespace layout

} // namespace variorbe::pictures
