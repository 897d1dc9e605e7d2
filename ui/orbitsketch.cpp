// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbitsketch.h"

#include "science/frenchtext.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace variorbe::ui {

namespace {
constexpr double kDeg = std::numbers::pi / 180;
constexpr int kTiltBoxHeight = 46;
} // namespace

OrbitSketch::OrbitSketch(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Orbite de la Terre à la date du curseur"));
}

void OrbitSketch::setOrbit(const science::OrbitalElements& orbit) {
    orbit_ = orbit;
    setAccessibleDescription(
        QStringLiteral("Excentricité %1, périhélie à %2°, axe incliné de %3° ; la Terre "
                       "tourne en sens inverse des aiguilles d'une montre vu du pôle Nord")
            .arg(science::frenchNumber(orbit.eccentricity, 4), science::frenchNumber(orbit.perihelion, 1),
                 science::frenchNumber(orbit.obliquity, 2)));
    update();
}

double OrbitSketch::semiMajorAxis() const {
    return std::max(10.0, std::min(width() - 70, height() - kTiltBoxHeight - 40) / 2.0);
}

QPointF OrbitSketch::sunCentre() const {
    // The orbit's centre in the middle of the drawing: the Sun sits a·e from it,
    // towards the perihelion.
    const QPointF centre(width() / 2.0, 14 + (height() - kTiltBoxHeight - 14) / 2.0);
    const double a = semiMajorAxis();
    const double w = orbit_.perihelion * kDeg;
    return centre + QPointF(a * orbit_.eccentricity * std::cos(w), -a * orbit_.eccentricity * std::sin(w));
}

QPointF OrbitSketch::earthAt(double lambda) const {
    // The Earth's heliocentric longitude is the Sun's longitude plus 180°; seen from the
    // North pole it turns counter-clockwise, longitude 0 (the vernal point) to the right.
    const double e = orbit_.eccentricity;
    const double longitude = (lambda + 180) * kDeg;
    const double v = longitude - orbit_.perihelion * kDeg;
    const double r = semiMajorAxis() * (1 - e * e) / (1 + e * std::cos(v));
    return sunCentre() + QPointF(r * std::cos(longitude), -r * std::sin(longitude));
}

void OrbitSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRectF(0, 0, width(), 13), Qt::AlignHCenter, QStringLiteral("Orbite vue du pôle Nord"));

    QPainterPath path;
    for (int i = 0; i <= 180; ++i) {
        const QPointF pt = earthAt(i * 2.0);
        if (i == 0) {
            path.moveTo(pt);
        } else {
            path.lineTo(pt);
        }
    }
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawPath(path);

    // The Earth's motion, counter-clockwise seen from the North pole: arrowheads on the orbit
    // between the solstices and the equinoxes, pointing the way the Earth goes.
    for (double lambda : {45.0, 135.0, 225.0, 315.0}) {
        const QPointF at = earthAt(lambda);
        const QPointF ahead = earthAt(lambda + 3);
        const QPointF dir = (ahead - at) / std::hypot(ahead.x() - at.x(), ahead.y() - at.y());
        const QPointF side(-dir.y(), dir.x());
        QPolygonF head;
        head << at + dir * 6 << at - dir * 4 + side * 4 << at - dir * 4 - side * 4;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawPolygon(head);
    }

    const QPointF sun = sunCentre();
    p.setPen(QPen(QColor(200, 140, 0), 1));
    p.setBrush(QColor(255, 210, 0));
    p.drawEllipse(sun, 5, 5);

    // Perihelion: the Earth closest to the Sun, where the Sun's longitude is ϖ + 180°.
    const QPointF perihelion = earthAt(orbit_.perihelion + 180);
    p.setPen(QPen(QColor(160, 40, 30), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawLine(sun, perihelion);
    p.setPen(QColor(160, 40, 30));
    p.setBrush(QColor(160, 40, 30));
    p.drawEllipse(perihelion, 2.5, 2.5);
    // Inside the orbit, where the seasons' names are not.
    const QPointF labelAt = sun + (perihelion - sun) * 0.55;
    p.drawText(QRectF(labelAt.x() - 30, labelAt.y() - 7, 60, 14), Qt::AlignCenter,
               QStringLiteral("périhélie"));

    const QString seasons[] = {QStringLiteral("éq. mars"), QStringLiteral("sol. juin"),
                               QStringLiteral("éq. sept."), QStringLiteral("sol. déc.")};
    for (int k = 0; k < 4; ++k) {
        const QPointF earth = earthAt(90.0 * k);
        p.setPen(QPen(QColor(20, 60, 140), 1));
        p.setBrush(QColor(70, 130, 220));
        p.drawEllipse(earth, 3.5, 3.5);
        const QPointF away = earth - sun;
        // Above and below the orbit the name goes outwards; at its sides, above the Earth,
        // kept inside the drawing.
        QRectF box(0, 0, 60, 14);
        if (std::abs(away.y()) >= std::abs(away.x())) {
            box.moveCenter(earth + QPointF(0, away.y() > 0 ? 11 : -11));
        } else {
            box.moveCenter(earth + QPointF(0, -12));
            box.moveLeft(std::clamp(box.left(), 0.0, width() - box.width()));
        }
        p.setPen(QColor(20, 60, 140));
        p.drawText(box, Qt::AlignCenter, seasons[k]);
    }

    // The axis tilt to scale: the axis leans ε from the perpendicular to the orbit.
    const double cy = height() - kTiltBoxHeight / 2.0;
    const QPointF globe(28, cy);
    const double radius = 12;
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.drawLine(globe + QPointF(0, -radius - 8), globe + QPointF(0, radius + 8));
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(200, 220, 250));
    p.drawEllipse(globe, radius, radius);
    const double tilt = orbit_.obliquity * kDeg;
    const QPointF axis(std::sin(tilt) * (radius + 9), -std::cos(tilt) * (radius + 9));
    p.setPen(QPen(QColor(20, 20, 20), 1.5));
    p.drawLine(globe - axis, globe + axis);
    p.setPen(QColor(40, 40, 40));
    p.drawText(
        QRectF(50, cy - 14, width() - 52, 28), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
        QStringLiteral("axe incliné de %1° (à l'échelle)").arg(science::frenchNumber(orbit_.obliquity, 1)));
}

} // namespace variorbe::ui
