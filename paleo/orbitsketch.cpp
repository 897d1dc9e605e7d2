// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbitsketch.h"

#include "typography.h"

#include "science/frenchtext.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace variorbe::paleo {

namespace {
constexpr double kDeg = std::numbers::pi / 180;
// Lengths at 100 %, scaled with the window.
constexpr int kTiltBoxHeight = 46;
} // namespace

OrbitSketch::OrbitSketch(const ui::Look& look, QWidget* parent)
    : QWidget(parent), look_(look), scale_(look.scale) {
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

double OrbitSketch::tiltBoxHeight() const {
    return scale_.scaledF(kTiltBoxHeight);
}

double OrbitSketch::semiMajorAxis() const {
    return std::max(scale_.scaledF(10),
                    std::min(width() - scale_.scaledF(70), height() - tiltBoxHeight() - scale_.scaledF(40)) /
                        2.0);
}

QPointF OrbitSketch::sunCentre() const {
    // The orbit's centre in the middle of the drawing: the Sun sits a·e from it,
    // towards the perihelion.
    const double title = scale_.scaledF(14);
    const QPointF centre(width() / 2.0, title + (height() - tiltBoxHeight() - title) / 2.0);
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
    p.setFont(scale_.font(kLessonPoints));
    const QFontMetricsF fm(p.font());
    const auto sc = [this](double at100) { return scale_.scaledF(at100); };
    const double line = scale_.scaled(1);
    p.setPen(look_.textColor(QColor(60, 60, 60), Qt::white));
    p.drawText(QRectF(0, 0, width(), fm.height()), Qt::AlignHCenter,
               QStringLiteral("Orbite vue du pôle Nord"));

    QPainterPath path;
    for (int i = 0; i <= 180; ++i) {
        const QPointF pt = earthAt(i * 2.0);
        if (i == 0) {
            path.moveTo(pt);
        } else {
            path.lineTo(pt);
        }
    }
    p.setPen(QPen(QColor(40, 40, 40), line));
    p.drawPath(path);

    // The Earth's motion, counter-clockwise seen from the North pole: arrowheads on the orbit
    // between the solstices and the equinoxes, pointing the way the Earth goes.
    for (double lambda : {45.0, 135.0, 225.0, 315.0}) {
        const QPointF at = earthAt(lambda);
        const QPointF ahead = earthAt(lambda + 3);
        const QPointF dir = (ahead - at) / std::hypot(ahead.x() - at.x(), ahead.y() - at.y());
        const QPointF side(-dir.y(), dir.x());
        QPolygonF head;
        head << at + dir * sc(6) << at - dir * sc(4) + side * sc(4) << at - dir * sc(4) - side * sc(4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawPolygon(head);
    }

    const QPointF sun = sunCentre();
    p.setPen(QPen(QColor(200, 140, 0), line));
    p.setBrush(QColor(255, 210, 0));
    p.drawEllipse(sun, sc(5), sc(5));

    // Perihelion: the Earth closest to the Sun, where the Sun's longitude is ϖ + 180°.
    const QPointF perihelion = earthAt(orbit_.perihelion + 180);
    p.setPen(QPen(QColor(160, 40, 30), line, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawLine(sun, perihelion);
    p.setPen(look_.textColor(QColor(160, 40, 30), Qt::white));
    p.setBrush(QColor(160, 40, 30));
    p.drawEllipse(perihelion, sc(2.5), sc(2.5));
    // Inside the orbit, where the seasons' names are not.
    const QPointF labelAt = sun + (perihelion - sun) * 0.55;
    const QString perihelionName = QStringLiteral("périhélie");
    const double nameWidth = fm.horizontalAdvance(perihelionName) + sc(4);
    p.drawText(QRectF(labelAt.x() - nameWidth / 2, labelAt.y() - fm.height() / 2, nameWidth, fm.height()),
               Qt::AlignCenter, perihelionName);

    const QString seasons[] = {QStringLiteral("éq. mars"), QStringLiteral("sol. juin"),
                               QStringLiteral("éq. sept."), QStringLiteral("sol. déc.")};
    for (int k = 0; k < 4; ++k) {
        const QPointF earth = earthAt(90.0 * k);
        p.setPen(QPen(QColor(20, 60, 140), line));
        p.setBrush(QColor(70, 130, 220));
        p.drawEllipse(earth, sc(3.5), sc(3.5));
        const QPointF away = earth - sun;
        // Above and below the orbit the name goes outwards; at its sides, above the Earth,
        // kept inside the drawing.
        QRectF box(0, 0, fm.horizontalAdvance(seasons[k]) + sc(4), fm.height());
        const double off = fm.height() / 2 + sc(4);
        if (std::abs(away.y()) >= std::abs(away.x())) {
            box.moveCenter(earth + QPointF(0, away.y() > 0 ? off : -off));
        } else {
            box.moveCenter(earth + QPointF(0, -off - sc(1)));
            box.moveLeft(std::clamp(box.left(), 0.0, width() - box.width()));
        }
        p.setPen(look_.textColor(QColor(20, 60, 140), Qt::white));
        p.drawText(box, Qt::AlignCenter, seasons[k]);
    }

    // The axis tilt to scale: the axis leans ε from the perpendicular to the orbit.
    const double cy = height() - tiltBoxHeight() / 2.0;
    const QPointF globe(sc(28), cy);
    const double radius = sc(12);
    p.setPen(QPen(QColor(150, 150, 150), line, Qt::DashLine));
    p.drawLine(globe + QPointF(0, -radius - sc(8)), globe + QPointF(0, radius + sc(8)));
    p.setPen(QPen(QColor(20, 60, 140), line));
    p.setBrush(QColor(200, 220, 250));
    p.drawEllipse(globe, radius, radius);
    const double tilt = orbit_.obliquity * kDeg;
    const QPointF axis(std::sin(tilt) * (radius + sc(9)), -std::cos(tilt) * (radius + sc(9)));
    p.setPen(QPen(QColor(20, 20, 20), sc(1.5)));
    p.drawLine(globe - axis, globe + axis);
    p.setPen(look_.textColor(QColor(40, 40, 40), Qt::white));
    p.drawText(
        QRectF(sc(50), cy - sc(14), width() - sc(52), sc(28)),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
        QStringLiteral("axe incliné de %1° (à l'échelle)").arg(science::frenchNumber(orbit_.obliquity, 1)));
}

} // namespace variorbe::paleo
