// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace variorbe::pictures {

namespace {

// Paints the Earth at the centre of its precession cones, seen from 18° above the orbit plane,
// with today's axis and three other positions of it. Everything in space is measured in Earth
// radii and goes through one camera to the same centre and scale, so the pieces meet. The order of
// painting makes the depth: the far half of the plane, the other axes and the perpendicular, then
// the globe, then the near half, the cones, today's axis and the labels. The French texts spell
// out 23,45°, 26 000 and 13 000, so they must be edited together with the constants they quote.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

constexpr double kElevation = 18;
constexpr QPointF kEarth(620, 480);
constexpr double kRadius = 130;
constexpr double kAxisLength = 2.05; // in Earth radii, from the centre to each end

QPainterPath ellipsePath(const Camera& camera, Vec3 centre, double radius, double fromDeg, double toDeg) {
    QPainterPath path;
    const int steps = 180;
    // Both ends are included, so a full turn gives 181 points 2° apart and comes back to its
    // start.
    for (int i = 0; i <= steps; ++i) {
        const double a = radians(fromDeg + (toDeg - fromDeg) * i / steps);
        // The circle stays level: each point keeps the height of `centre`, parallel to the orbit
        // plane.
        const Vec3 point = centre + radius * Vec3{std::cos(a), std::sin(a), 0};
        const QPointF at = project(camera, point, kEarth, kRadius);
        if (i == 0) {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    return path;
}

// The cone that one end of the axis sweeps: `side` 1 for the north end, -1 for the south.
void drawCone(QPainter& p, const Camera& camera, double side) {
    const double e = radians(kObliquityToday);
    // The axis end circles the perpendicular at a fixed height. With 2.05 radii and 23.45° the
    // height is about 1.88 and the radius about 0.82, which is 106 pixels.
    const Vec3 centre{0, 0, side * kAxisLength * std::cos(e)};
    const double radius = kAxisLength * std::sin(e);
    QPainterPath cone = ellipsePath(camera, centre, radius, 0, 360);
    QPainterPath sides;
    sides.moveTo(kEarth);
    // The camera's right is +x, so the points at -radius and +radius are the left and right ends
    // of the ellipse; with the Earth's centre they make the triangle of the cone's sides.
    sides.lineTo(project(camera, centre + Vec3{-radius, 0, 0}, kEarth, kRadius));
    sides.lineTo(project(camera, centre + Vec3{radius, 0, 0}, kEarth, kRadius));
    sides.closeSubpath();
    // The fill is translucent. Joining the two shapes first paints their overlap once; filled one
    // by one, they would leave it darker.
    cone = cone.united(sides);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 60, 45));
    p.drawPath(cone);
    p.setPen(QPen(palette::kHighlight, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ellipsePath(camera, centre, radius, 0, 360));
    p.restore();
    // The end of the axis runs clockwise seen from the north: its azimuth decreases.
    for (double az : {135.0, -45.0}) {
        const double a = radians(az);
        const QPointF at =
            project(camera, centre + radius * Vec3{std::cos(a), std::sin(a), 0}, kEarth, kRadius);
        // The derivative of (cos a, sin a) taken with a decreasing. The south end lies opposite
        // the north one and turns the same way, so both cones use the same formula.
        drawArrowHead(p, at, projectDirection(camera, Vec3{std::sin(a), -std::cos(a), 0}),
                      palette::kHighlight, 34);
    }
}

// Paints the half of the orbit plane behind the Earth (angles 0 to 180, y positive) or the one
// before it (180 to 360). They are separate so that the globe can be painted between them.
void drawPlaneHalf(QPainter& p, const Camera& camera, bool back) {
    const double r = 2.9;
    const QPainterPath rim = ellipsePath(camera, {}, r, back ? 0 : 180, back ? 180 : 360);
    QPainterPath half = rim;
    // Closes the half along its diameter for the fill. The outline below uses `rim`, which stays
    // open, so no line is drawn across the Earth.
    half.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 200, 120, back ? 110 : 80));
    p.drawPath(half);
    p.setPen(QPen(QColor(60, 140, 60), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rim);
    p.restore();
}

} // namespace

QImage drawOrientationChanges() {
    QImage image(layout::kSlide.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const Camera camera = orbitCamera(kElevation);
    const double width = layout::kSlide.width() - 48;

    drawLabel(p, {24, 14}, u("Modifications possibles de l'orientation de l'axe de rotation"),
              captionFont(36, true), palette::kInk, Qt::AlignLeft | Qt::AlignTop);
    const QString line = u("Comme une toupie, l'axe de rotation de la Terre tourne lentement autour de la "
                           "perpendiculaire au plan de l'orbite : c'est la précession.");
    drawLabel(p, {24, 60}, line, fitted(captionFont(25), line, width), palette::kInk,
              Qt::AlignLeft | Qt::AlignTop);

    const Vec3 up{0, 0, 1};
    // From the centre to the upper end. The view from 18° shortens it by cos 18°, from 305.5 to
    // about 290 pixels.
    const QPointF perpendicular = kRadius * 2.35 * projectDirection(camera, up);

    drawPlaneHalf(p, camera, true);
    // Where the axis points at other times, a quarter turn apart.
    for (int quarter = 1; quarter < 4; ++quarter) {
        // 6500, 13 000 and 19 500 years ahead give azimuths of 90, 0 and -90°; a negative one is
        // harmless, since it goes only into sines and cosines.
        const Vec3 later = rotationAxis(kObliquityToday, axisAzimuth(quarter * kPrecessionPeriodYears / 4));
        drawAxis(p, kEarth, kRadius, camera, later, kAxisLength,
                 QPen(QColor(150, 150, 150), 3, Qt::DashLine));
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette::kGuide, 2.5, Qt::DashLine));
    p.drawLine(kEarth - perpendicular, kEarth + perpendicular);
    p.restore();

    // Both sides take the day colour and no Sun direction is given: this picture is about the
    // axis, not the seasons.
    drawGlobe(p, kEarth, kRadius, camera, {palette::kDay, palette::kDay, std::nullopt});
    const Vec3 axis = rotationAxis(kObliquityToday, axisAzimuth(0));
    drawLatitude(p, kEarth, kRadius, camera, axis, 0, QPen(palette::kEquator, 3));
    // Must follow the globe, or the Earth would cover the part of the plane that passes in front
    // of it.
    drawPlaneHalf(p, camera, false);
    drawCone(p, camera, 1);
    drawCone(p, camera, -1);

    // The angle between the perpendicular and today's axis.
    const QPointF upOnPicture = projectDirection(camera, up);
    const QPointF axisOnPicture = projectDirection(camera, axis);
    // The y of the picture grows downwards while atan2 and Qt's arcs count anticlockwise with y
    // upwards, hence the minus signs.
    const double from = std::atan2(-upOnPicture.y(), upOnPicture.x());
    const double to = std::atan2(-axisOnPicture.y(), axisOnPicture.x());
    const double arc = 1.55 * kRadius;
    QPainterPath angle;
    const QRectF box(kEarth.x() - arc, kEarth.y() - arc, 2 * arc, 2 * arc);
    angle.arcMoveTo(box, degrees(from));
    // The sweep is measured on the picture, so that the arc ends on the drawn axis. Seen from
    // above, the angle opens from 90° to about 114.5°, a little more than the 23,45° of its label.
    angle.arcTo(box, degrees(from), degrees(to - from));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette::kAngle, 3));
    p.drawPath(angle);
    p.restore();
    const double mid = (from + to) / 2;
    // On the bisector, 26 pixels inside the arc: 175.5 from the centre, still outside the globe's
    // 130.
    drawLabel(p, kEarth + (arc - 26) * QPointF(std::cos(mid), -std::sin(mid)), u("23,45°"),
              captionFont(26, true), palette::kAngle, Qt::AlignHCenter | Qt::AlignVCenter, true);

    drawAxis(p, kEarth, kRadius, camera, axis, kAxisLength, QPen(palette::kInk, 5));
    const QPointF north = kEarth + kRadius * kAxisLength * axisOnPicture;
    const QPointF south = kEarth - kRadius * kAxisLength * axisOnPicture;
    // Each pole's letter beside its end of the axis, outside the cone and clear of its arrowheads.
    drawLabel(p, north + QPointF(-12, 0), QStringLiteral("N"), captionFont(26, true), palette::kInk,
              Qt::AlignRight | Qt::AlignVCenter, true);
    drawLabel(p, north + QPointF(-12, -22), u("aujourd'hui : l'axe vise l'Étoile polaire"),
              captionFont(22, true), palette::kInk, Qt::AlignRight | Qt::AlignBottom, true);
    drawLabel(p, south + QPointF(12, 0), QStringLiteral("S"), captionFont(26, true), palette::kInk,
              Qt::AlignLeft | Qt::AlignVCenter, true);
    // Half a period ahead the azimuth is 0, so this end leans to the right and its label has the
    // side free of today's.
    const Vec3 opposite = rotationAxis(kObliquityToday, axisAzimuth(kPrecessionPeriodYears / 2));
    const QPointF later = kEarth + kRadius * kAxisLength * projectDirection(camera, opposite);
    drawLabel(p, later + QPointF(14, 0), u("dans 13 000 ans : l'axe pointe près de l'étoile Véga"),
              captionFont(22, true), palette::kInk, Qt::AlignLeft | Qt::AlignVCenter, true);
    // Subtracting gives the lower end of the dashed line, so the label stands beneath the Earth.
    drawLabel(p, kEarth - perpendicular + QPointF(10, -4), u("perpendiculaire au plan de l'orbite"),
              captionFont(22), palette::kGuide, Qt::AlignLeft | Qt::AlignBottom, true);
    // 0.6 and 0.8 are the legs of a right triangle with hypotenuse 1, so this point lies exactly
    // on the rim of radius 2.9, on the near right side.
    drawLabel(p, project(camera, {2.9 * 0.6, -2.9 * 0.8, 0}, kEarth, kRadius) + QPointF(12, 6),
              u("plan de l'orbite"), captionFont(22, true), QColor(40, 110, 40), Qt::AlignLeft | Qt::AlignTop,
              true);

    const QRectF text(1010, 330, layout::kSlide.width() - 1030, 420);
    drawLabel(p, text.topLeft(), u("Un tour complet :"), captionFont(30, true), palette::kInk,
              Qt::AlignLeft | Qt::AlignTop);
    drawLabel(p, text.topLeft() + QPointF(0, 40), u("26 000 ans"), captionFont(44, true), palette::kHighlight,
              Qt::AlignLeft | Qt::AlignTop);
    // The top edge moves down 110 pixels, past the two lines above, and the bottom edge stays.
    drawParagraph(
        p, text.adjusted(0, 110, 0, 0),
        u("Les flèches orange montrent le sens du mouvement de l'axe. Son inclinaison (23,45°) reste la "
          "même : seule sa direction change."),
        captionFont(23), palette::kInk);
    // Read out by screen readers as the picture's description.
    image.setText(QStringLiteral("Description"),
                  u("Modifications possibles de l'orientation de l'axe de rotation : l'axe, du pôle Nord (N) "
                    "au pôle Sud (S), décrit un cône de 23,45° autour de la perpendiculaire au plan de "
                    "l'orbite, un tour en 26 000 ans. Aujourd'hui il vise l'Étoile polaire, dans 13 000 ans "
                    "il pointera près de l'étoile Véga."));
    return image;
}

} // namespace variorbe::pictures
