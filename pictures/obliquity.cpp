// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace variorbe::pictures {

namespace {

// Paints the Earth from the side at today's June solstice, with its axis tilted by the given
// obliquity. One camera and one axis direction serve the globe, its five circles of latitude, the
// axis and the pole letters, so they agree with each other. The painting runs from back to front:
// guide lines and sunlight first, then the globe, then what must stay readable on or around it.
// The texts built on the way are used again in the description stored in the image.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Where a circle of latitude meets the right-hand rim of the globe, on the picture.
QPointF rightEnd(const Camera& camera, Vec3 axis, double latitudeDeg, QPointF centre, double radius) {
    QPointF best;
    // Lower than any place on the picture, so the first point that passes the test is taken. If
    // none passed, the result would be (0, 0).
    double bestX = -1e9;
    // 1440 segments put a point at every quarter of a degree, so the end found lies very close to
    // the true one.
    for (const Vec3& point : latitudeCircle(axis, latitudeDeg, 1440)) {
        const QPointF at = project(camera, point, centre, radius);
        // Points with positive depth are on the hidden half. Here the circles are seen edge-on and
        // their ends have depth zero, so the small tolerance keeps an end that rounding has pushed
        // just behind the rim.
        if (depth(camera, point) <= 1e-9 && at.x() > bestX) {
            bestX = at.x();
            best = at;
        }
    }
    return best;
}

QString degreesText(double value) {
    // Whole values lose their decimals and the others keep two, with a French decimal comma: 20
    // gives "20" and 23.45 gives "23,45".
    return QString::number(value, 'f', value == std::round(value) ? 0 : 2).replace('.', ',');
}

} // namespace

QImage drawObliquity(double obliquityDeg) {
    QImage image(layout::kObliquity.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QPointF c = layout::kObliquityEarth;
    const double r = layout::kObliquityEarthRadius;
    // Chooses the wording of the title, the lesson and the description: 20 lies below today's
    // 23.45 and reads as the minimum, 25 as the maximum.
    const bool small = obliquityDeg < kObliquityToday;
    const QString eps = degreesText(obliquityDeg);
    const QString tropic = degreesText(tropicLatitude(obliquityDeg));
    const QString polar = degreesText(polarCircleLatitude(obliquityDeg));

    drawLabel(p, {24, 14}, u("Obliquité %1 : %2°").arg(small ? u("minimale") : u("maximale"), eps),
              captionFont(36, true), palette::kInk, Qt::AlignLeft | Qt::AlignTop);
    const QString line = u("Solstice de juin, vue de côté : l'axe est incliné de %1° sur la perpendiculaire "
                           "au plan de l'orbite.")
                             .arg(eps);
    drawLabel(p, {24, 60}, line, fitted(captionFont(26), line, layout::kObliquity.width() - 48),
              palette::kInk, Qt::AlignLeft | Qt::AlignTop);
    // The menu's 20° and 25° bracket what the Earth really went through.
    const QString range = u("Au cours des 700 000 dernières années, l'obliquité a varié entre %1° et %2°.")
                              .arg(QString::number(kObliquityLeast700kyr, 'f', 1).replace('.', ','),
                                   QString::number(kObliquityMost700kyr, 'f', 1).replace('.', ','));
    drawLabel(p, {24, 96}, range, fitted(captionFont(21), range, layout::kObliquity.width() - 48),
              palette::kGuide.darker(130), Qt::AlignLeft | Qt::AlignTop);

    // In June the Earth lies on the far side of the Sun from the north pole's lean:
    // the Sun is to the left of this view.
    const double angle = orbitAngle(Season::JuneSolstice, axisAzimuth(0));
    // The June angle is 0 here, so right on the picture is +x. The axis leans towards -x, to the
    // left, and lies flat in the picture: its tilt shows at its true size.
    const Camera camera = sideCamera(angle);
    const Vec3 axis = rotationAxis(obliquityDeg, axisAzimuth(0));
    const Vec3 towardsSun = -1.0 * orbitPoint(angle);

    // The orbit plane and its perpendicular through the Earth's centre.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette::kGuide, 2.5, Qt::DashLine));
    p.drawLine(QPointF(24, c.y()), QPointF(c.x() + r + 30, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 1.4 * r), QPointF(c.x(), c.y() + 1.4 * r));
    p.restore();
    drawLabel(p, {c.x() + 10, c.y() - 1.4 * r}, u("perpendiculaire au plan de l'orbite"), captionFont(21),
              palette::kGuide, Qt::AlignLeft | Qt::AlignTop, true);
    drawLabel(p, {24, c.y() + 6}, u("plan de l'orbite"), captionFont(21), palette::kGuide,
              Qt::AlignLeft | Qt::AlignTop, true);

    for (double k : {-0.6, -0.3, 0.0, 0.3, 0.6}) {
        const double y = c.y() + k * r;
        // Half the chord at this height, by Pythagoras, so that each ray stops 6 pixels before the
        // rim. For k = 0.6 it is 0.8 * 185 = 148, which puts the edge at 470 - 148 = 322 and the
        // arrow's tip at 316.
        const double edge = c.x() - std::sqrt(r * r - (k * r) * (k * r));
        drawArrow(p, {24, y}, {edge - 6, y}, QPen(palette::kSunlight, 4), 20);
    }
    drawLabel(p, {24, c.y() - 0.6 * r - 10}, u("rayons du Soleil"), captionFont(22, true), QColor(160, 90, 0),
              Qt::AlignLeft | Qt::AlignBottom);

    // Painted after the dashed lines and the rays, so the globe lies over them.
    drawGlobe(p, c, r, camera, {palette::kDay, palette::kNight, towardsSun});

    struct Circle {
        double latitude;
        QColor colour;
        QString name;
    };
    // Listed from north to south, which is also the order of the labels down the picture. Southern
    // latitudes are negative for the drawing, while their names show the positive value with an S.
    const Circle circles[] = {
        {polarCircleLatitude(obliquityDeg), palette::kPolarCircle,
         u("cercle polaire arctique (%1° N)").arg(polar)},
        {tropicLatitude(obliquityDeg), palette::kTropic, u("tropique du Cancer (%1° N)").arg(tropic)},
        {0, palette::kEquator, u("équateur")},
        {-tropicLatitude(obliquityDeg), palette::kTropic, u("tropique du Capricorne (%1° S)").arg(tropic)},
        {-polarCircleLatitude(obliquityDeg), palette::kPolarCircle,
         u("cercle polaire antarctique (%1° S)").arg(polar)},
    };
    const double labelX = c.x() + r + 48;
    for (const Circle& circle : circles) {
        drawLatitude(p, c, r, camera, axis, circle.latitude, QPen(circle.colour, 4));
        // A circle's right end stands at latitude plus obliquity above the horizontal. For 20° the
        // tropic of Cancer ends at 40°, so its label sits at 390 - 185 * sin 40°, about 271, and
        // Capricorn's at 0°, level with the centre.
        const QPointF end = rightEnd(camera, axis, circle.latitude, c, r);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(130, 130, 130), 1.5));
        p.drawLine(end, QPointF(labelX - 8, end.y()));
        p.restore();
        drawLabel(p, {labelX, end.y()}, circle.name, captionFont(22, true), circle.colour.darker(130),
                  Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The angle between the perpendicular and the axis.
    const double arc = 1.2 * r;
    QPainterPath path;
    const QRectF box(c.x() - arc, c.y() - arc, 2 * arc, 2 * arc);
    path.arcMoveTo(box, 90);
    // Qt counts arc angles in degrees, anticlockwise from three o'clock. The arc starts at 90,
    // straight up, and its positive sweep runs left, the way the axis leans.
    path.arcTo(box, 90, obliquityDeg);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette::kAngle, 3));
    p.drawPath(path);
    p.restore();
    const double half = radians(obliquityDeg / 2);
    // On the bisector of the angle, 30 pixels outside the arc. Both signs are negative because the
    // place is to the left and up: for 20° the offset is 252 * (-sin 10°, -cos 10°), about (-44,
    // -248).
    drawLabel(p, c + (arc + 30) * QPointF(-std::sin(half), -std::cos(half)), eps + u("°"),
              captionFont(30, true), palette::kAngle, Qt::AlignHCenter | Qt::AlignVCenter, true);

    drawAxis(p, c, r, camera, axis, 1.25, QPen(palette::kInk, 6));
    const QPointF towardsNorth = projectDirection(camera, axis);
    // The axis lies flat in the picture, so this direction has length 1 and the letter stands 18
    // pixels beyond the axis end; the S mirrors it through the centre.
    drawLabel(p, c + (1.25 * r + 18) * towardsNorth, QStringLiteral("N"), captionFont(28, true),
              palette::kInk, Qt::AlignHCenter | Qt::AlignVCenter, true);
    drawLabel(p, c - (1.25 * r + 18) * towardsNorth, QStringLiteral("S"), captionFont(28, true),
              palette::kInk, Qt::AlignHCenter | Qt::AlignVCenter, true);

    drawLabel(p, {c.x() - 0.72 * r, c.y() - 0.86 * r}, u("HN : été"), captionFont(26, true),
              palette::kHighlight, Qt::AlignRight | Qt::AlignBottom, true);
    drawLabel(p, {c.x() - 0.72 * r, c.y() + 0.86 * r}, u("HS : hiver"), captionFont(26, true),
              palette::kHighlight, Qt::AlignRight | Qt::AlignTop, true);
    drawLabel(p, {c.x() - 0.55 * r, c.y() + r + 8}, u("côté jour"), captionFont(22), palette::kInk,
              Qt::AlignHCenter | Qt::AlignTop);
    drawLabel(p, {c.x() + 0.95 * r, c.y() + r + 8}, u("côté nuit"), captionFont(22), palette::kInk,
              Qt::AlignHCenter | Qt::AlignTop);

    // Kept in a variable because the same sentence is painted at the bottom and added to the
    // description.
    const QString lesson =
        small ? u("Obliquité faible : tropiques proches de l'équateur, cercles polaires proches des pôles, "
                  "saisons moins contrastées.")
              : u("Obliquité forte : tropiques éloignés de l'équateur, cercles polaires éloignés des pôles, "
                  "saisons plus contrastées.");
    drawLabel(p, {24, layout::kObliquity.height() - 16}, lesson,
              fitted(captionFont(24, true), lesson, layout::kObliquity.width() - 48), palette::kInk,
              Qt::AlignLeft | Qt::AlignBottom);
    // Read out by screen readers as the picture's description.
    image.setText(QStringLiteral("Description"),
                  u("Obliquité %1 : %2°. Solstice de juin vu de côté, axe incliné de %2° ; tropiques à %3°, "
                    "cercles polaires à %4°. ")
                          .arg(small ? u("minimale") : u("maximale"), eps, tropic, polar) +
                      lesson + QStringLiteral(" ") + range);
    return image;
}

} // namespace variorbe::pictures
