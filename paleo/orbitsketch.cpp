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

// Above the orbit, the title and a season's name; under it, another name and the tilt of the axis.
double OrbitSketch::labelRoom() const {
    return QFontMetricsF(scale_.font(kLessonPoints)).height() + scale_.scaledF(6);
}

double OrbitSketch::orbitHeight() const {
    return height() - tiltBoxHeight() - QFontMetricsF(scale_.font(kLessonPoints)).height() - 2 * labelRoom();
}

double OrbitSketch::semiMajorAxis() const {
    // Beside the orbit, the equinoxes' names.
    const QFontMetricsF fm(scale_.font(kLessonPoints));
    const double side = fm.horizontalAdvance(QStringLiteral("éq. sept.")) + scale_.scaledF(14);
    return std::max(scale_.scaledF(10), std::min(width() - 2 * side, orbitHeight()) / 2.0);
}

QPointF OrbitSketch::sunCentre() const {
    // The orbit's centre in the middle of the room it has: the Sun sits a·e from it,
    // towards the perihelion.
    const double title = QFontMetricsF(scale_.font(kLessonPoints)).height();
    const QPointF centre(width() / 2.0, title + labelRoom() + orbitHeight() / 2.0);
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

QRectF OrbitSketch::tiltTextBox() const {
    const double cy = height() - tiltBoxHeight() / 2.0;
    return QRectF(scale_.scaledF(50), cy - scale_.scaledF(14), width() - scale_.scaledF(52),
                  scale_.scaledF(28));
}

std::vector<OrbitSketch::Label> OrbitSketch::labels() const {
    const QFontMetricsF fm(scale_.font(kLessonPoints));
    const auto sc = [this](double at100) { return scale_.scaledF(at100); };
    std::vector<Label> out;
    // A text is drawn only where it is whole and clear of those before it: in a drawing too small
    // for them all (a small zoom), the last ones are left out rather than piled up.
    const auto fits = [&](const QRectF& box) {
        return QRectF(rect()).contains(box) &&
               std::none_of(out.begin(), out.end(), [&box](const Label& l) { return l.box.intersects(box); });
    };
    const auto add = [&](const QString& text, const QRectF& room, int flags, const QColor& colour) {
        const QRectF box = fm.boundingRect(room, flags, text);
        if (fits(box)) {
            out.push_back(Label{text, room, flags, box, colour});
        }
    };
    add(QStringLiteral("Orbite vue du pôle Nord"), QRectF(0, 0, width(), fm.height()),
        Qt::AlignHCenter | Qt::AlignTop, QColor(60, 60, 60));

    const QPointF sun = sunCentre();
    const QString seasons[] = {QStringLiteral("éq. mars"), QStringLiteral("sol. juin"),
                               QStringLiteral("éq. sept."), QStringLiteral("sol. déc.")};
    for (int k = 0; k < 4; ++k) {
        const QPointF earth = earthAt(90.0 * k);
        const QPointF away = earth - sun;
        // Outwards, clear of the orbit: above or below it, or beside it, kept inside the drawing.
        QRectF box(0, 0, fm.horizontalAdvance(seasons[k]) + sc(4), fm.height());
        if (std::abs(away.y()) >= std::abs(away.x())) {
            const double off = fm.height() / 2 + sc(4);
            box.moveCenter(earth + QPointF(0, away.y() > 0 ? off : -off));
        } else {
            const double off = box.width() / 2 + sc(5);
            box.moveCenter(earth + QPointF(away.x() > 0 ? off : -off, 0));
        }
        box.moveLeft(std::clamp(box.left(), 0.0, width() - box.width()));
        add(seasons[k], box, Qt::AlignCenter, QColor(20, 60, 140));
    }

    // Inside the orbit, along the line from the Sun: the free place nearest to the middle of that
    // line, clear of the other names, the Sun and the perihelion's dot.
    const QPointF perihelion = earthAt(orbit_.perihelion + 180);
    const QString name = QStringLiteral("périhélie");
    const QSizeF size(fm.horizontalAdvance(name) + sc(4), fm.height());
    const QRectF sunBox(sun - QPointF(sc(6), sc(6)), QSizeF(sc(12), sc(12)));
    const QRectF dotBox(perihelion - QPointF(sc(4), sc(4)), QSizeF(sc(8), sc(8)));
    const QPointF wanted = sun + (perihelion - sun) * 0.55;
    const double step = std::max(1.0, sc(2));
    const double reach = 3 * fm.height();
    QRectF chosen;
    double nearest = reach * reach;
    for (double dy = -reach; dy <= reach; dy += step) {
        for (double dx = -reach; dx <= reach; dx += step) {
            const double distance = dx * dx + dy * dy;
            if (distance > nearest) {
                continue;
            }
            QRectF box(QPointF(), size);
            box.moveCenter(wanted + QPointF(dx, dy));
            if (fits(box) && !box.intersects(sunBox) && !box.intersects(dotBox)) {
                chosen = box;
                nearest = distance;
            }
        }
    }
    if (!chosen.isNull()) {
        add(name, chosen, Qt::AlignCenter, QColor(160, 40, 30));
    }

    add(QStringLiteral("axe incliné de %1° (à l'échelle)").arg(science::frenchNumber(orbit_.obliquity, 1)),
        tiltTextBox(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, QColor(40, 40, 40));
    return out;
}

void OrbitSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(scale_.font(kLessonPoints));
    const auto sc = [this](double at100) { return scale_.scaledF(at100); };
    const double line = scale_.scaled(1);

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
    p.setPen(QPen(QColor(160, 40, 30), line));
    p.setBrush(QColor(160, 40, 30));
    p.drawEllipse(perihelion, sc(2.5), sc(2.5));

    for (int k = 0; k < 4; ++k) {
        p.setPen(QPen(QColor(20, 60, 140), line));
        p.setBrush(QColor(70, 130, 220));
        p.drawEllipse(earthAt(90.0 * k), sc(3.5), sc(3.5));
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

    for (const Label& label : labels()) {
        p.setPen(look_.textColor(label.colour, Qt::white));
        p.drawText(label.room, label.flags, label.text);
    }
}

} // namespace variorbe::paleo
