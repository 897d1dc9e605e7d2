#include "drawing.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace variorbe::pictures {

namespace {

// The orbit seen in perspective from a little above its plane.
constexpr double kElevation = 30;
constexpr QPointF kOrbitCentre(455, 470);
constexpr double kOrbitScale = 340;
constexpr double kSunRadius = 52;
constexpr double kEarthRadius = 28;
constexpr double kShownEarthRadius = 46;
constexpr double kSeparatorX = 930;

struct SeasonWords {
    const char* event;    // "solstice de décembre"
    const char* which;    // "ce solstice"
    const char* northern; // season of the northern hemisphere
    const char* southern;
    const char* month;
    const char* why;
};

const SeasonWords& wordsOf(Season s) {
    static const SeasonWords words[] = {
        {"solstice de décembre", "ce solstice", "hiver", "été", "décembre",
         "Le pôle Nord est tourné à l'opposé du Soleil : l'hémisphère Nord reçoit moins de lumière et ses "
         "jours sont courts (hiver). Au-delà du cercle polaire arctique, il fait nuit toute la journée."},
        {"équinoxe de mars", "cet équinoxe", "printemps", "automne", "mars",
         "L'axe n'est penché ni vers le Soleil ni à l'opposé : la limite entre le jour et la nuit passe par "
         "les deux pôles. Le jour et la nuit durent 12 heures partout sur la Terre."},
        {"solstice de juin", "ce solstice", "été", "hiver", "juin",
         "Le pôle Nord est tourné vers le Soleil : l'hémisphère Nord reçoit plus de lumière et ses jours "
         "sont longs (été). Au-delà du cercle polaire arctique, il fait jour toute la journée."},
        {"équinoxe de septembre", "cet équinoxe", "automne", "printemps", "septembre",
         "L'axe n'est penché ni vers le Soleil ni à l'opposé : la limite entre le jour et la nuit passe par "
         "les deux pôles. Le jour et la nuit durent 12 heures partout sur la Terre."},
    };
    return words[static_cast<int>(s)];
}

QString u(const char* text) {
    return QString::fromUtf8(text);
}

QPointF onOrbit(const Camera& camera, double angleDeg, double scale = 1.0) {
    return project(camera, scale * orbitPoint(angleDeg), kOrbitCentre, kOrbitScale);
}

QPainterPath orbitPath(const Camera& camera, double fromDeg, double toDeg, double scale) {
    QPainterPath path;
    const int steps = std::max(2, static_cast<int>(std::abs(toDeg - fromDeg)));
    for (int i = 0; i <= steps; ++i) {
        const QPointF at = onOrbit(camera, fromDeg + (toDeg - fromDeg) * i / steps, scale);
        if (i == 0) {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    return path;
}

void drawSun(QPainter& p, QPointF centre, double radius) {
    QRadialGradient glow(centre, radius * 1.5);
    glow.setColorAt(0, QColor(255, 250, 170));
    glow.setColorAt(0.55, QColor(255, 215, 40));
    glow.setColorAt(0.66, QColor(255, 190, 0, 120));
    glow.setColorAt(1, QColor(255, 190, 0, 0));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 1.5, radius * 1.5);
    p.restore();
}

QString headline(bool inFuture, Season season) {
    const QString when = inFuture ? QStringLiteral("Dans environ %1 ans").arg(kYearsAhead) : u("Aujourd'hui");
    return when + QStringLiteral(" : ") + u(wordsOf(season).event);
}

void drawTitle(QPainter& p, bool inFuture, Season season) {
    const SeasonWords& w = wordsOf(season);
    drawLabel(p, {24, 14}, headline(inFuture, season), captionFont(36, true), palette::kInk,
              Qt::AlignLeft | Qt::AlignTop);
    const QString line =
        inFuture
            ? u("L'axe de rotation a tourné d'environ %1° : %2 a lieu à un autre endroit de l'orbite "
                "qu'aujourd'hui.")
                  .arg(qRound(precessionAngle(kYearsAhead)))
                  .arg(u(w.which))
            : u("L'axe de rotation, incliné de 23,45°, garde la même direction dans l'espace tout au long "
                "de l'orbite.");
    const double width = layout::kSlide.width() - 48;
    drawLabel(p, {24, 60}, line, fitted(captionFont(25), line, width), palette::kInk,
              Qt::AlignLeft | Qt::AlignTop);
    p.setPen(QPen(QColor(190, 190, 190), 2));
    p.drawLine(QPointF(16, 100), QPointF(layout::kSlide.width() - 16, 100));
    p.drawLine(QPointF(kSeparatorX, 112), QPointF(kSeparatorX, 820));
}

void drawLegend(QPainter& p, bool inFuture) {
    const QFont font = captionFont(22);
    double y = 128;
    // A short piece of orbit with its arrow.
    const QPointF a(30, y + 8);
    const QPointF b(84, y);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette::kOrbit, 3));
    p.drawLine(a, b);
    p.restore();
    drawArrowHead(p, b + QPointF(10, -1.5), b - a, palette::kOrbit, 20);
    drawLabel(p, {104, y}, u("sens du déplacement de la Terre sur son orbite"), font, palette::kInk,
              Qt::AlignLeft | Qt::AlignVCenter);
    if (!inFuture) {
        return;
    }
    y += 38;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(120, 120, 120), 2.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(57, y), 16, 16);
    p.restore();
    drawLabel(p, {104, y}, u("place de cet événement aujourd'hui"), font, palette::kInk,
              Qt::AlignLeft | Qt::AlignVCenter);
}

// The shift of the event's place along the orbit, drawn as an angle at the Sun.
void drawShift(QPainter& p, const Camera& camera, double fromDeg, double toDeg) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(120, 120, 120), 2, Qt::DashLine));
    for (double deg : {fromDeg, toDeg}) {
        p.drawLine(onOrbit(camera, deg, 0.25), onOrbit(camera, deg, 0.86));
    }
    p.setPen(QPen(palette::kHighlight, 4));
    p.setBrush(Qt::NoBrush);
    const double stop = toDeg + 4; // leaves room for the head
    p.drawPath(orbitPath(camera, fromDeg, stop, 0.5));
    p.restore();
    const QPointF tip = onOrbit(camera, toDeg, 0.5);
    drawArrowHead(p, tip, tip - onOrbit(camera, toDeg + 3, 0.5), palette::kHighlight, 22);
    const double mid = (fromDeg + toDeg) / 2;
    const QPointF label = onOrbit(camera, mid, 0.66);
    drawLabel(p, label, QStringLiteral("≈ %1°").arg(qRound(fromDeg - toDeg)), captionFont(26, true),
              palette::kHighlight, Qt::AlignHCenter | Qt::AlignVCenter, true);
}

struct EarthOnOrbit {
    Season season;
    double angle;
    Vec3 position;
    QPointF at;
    double radius;
};

void drawOrbitView(QPainter& p, bool inFuture, Season shown, double azimuth, Vec3 axis) {
    const Camera camera = orbitCamera(kElevation);
    drawLegend(p, inFuture);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette::kOrbit, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(orbitPath(camera, 0, 360, 1.0));
    p.restore();

    std::vector<EarthOnOrbit> earths;
    for (Season s : kSeasons) {
        const double angle = orbitAngle(s, azimuth);
        const Vec3 position = orbitPoint(angle);
        earths.push_back(
            {s, angle, position, onOrbit(camera, angle), s == shown ? kShownEarthRadius : kEarthRadius});
    }
    // The direction of motion, half-way between events.
    for (Season s : {Season::MarchEquinox, Season::SeptemberEquinox}) {
        const double angle = orbitAngle(s, azimuth) + 45;
        drawArrowHead(p, onOrbit(camera, angle), projectDirection(camera, orbitDirection(angle)),
                      palette::kOrbit, 26);
    }

    const double today = orbitAngle(shown, axisAzimuth(0));
    const double now = orbitAngle(shown, azimuth);
    if (inFuture) {
        // Today's place comes later along the orbit: the shift goes back against the motion.
        double from = today;
        while (from < now) {
            from += 360;
        }
        drawShift(p, camera, from, now);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(120, 120, 120), 2.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(onOrbit(camera, today), kEarthRadius, kEarthRadius);
        p.restore();
    }

    // Far things first: the Earths behind the Sun, the Sun, then those in front.
    std::sort(earths.begin(), earths.end(), [&](const EarthOnOrbit& a, const EarthOnOrbit& b) {
        return depth(camera, a.position) > depth(camera, b.position);
    });
    bool sunDrawn = false;
    for (const EarthOnOrbit& e : earths) {
        if (!sunDrawn && depth(camera, e.position) < 0) {
            drawSun(p, kOrbitCentre, kSunRadius);
            sunDrawn = true;
        }
        if (e.season == shown) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(palette::kHighlight, 5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(e.at, e.radius + 8, e.radius + 8);
            p.restore();
        }
        drawGlobe(p, e.at, e.radius, camera, {palette::kDay, palette::kNight, -1.0 * e.position});
        drawAxis(p, e.at, e.radius, camera, axis, 1.45, QPen(palette::kInk, e.season == shown ? 4 : 2.5));
        if (e.season == shown) {
            const QPointF north = e.at + e.radius * 1.45 * projectDirection(camera, axis);
            drawLabel(p, north + QPointF(0, -4), QStringLiteral("N"), captionFont(22, true), palette::kInk,
                      Qt::AlignHCenter | Qt::AlignBottom, true);
        }
    }
    if (!sunDrawn) {
        drawSun(p, kOrbitCentre, kSunRadius);
    }
    drawLabel(p, kOrbitCentre + QPointF(kSunRadius + 12, 0), QStringLiteral("Soleil"), captionFont(22, true),
              QColor(150, 90, 0), Qt::AlignLeft | Qt::AlignVCenter, true);

    // The months, above the Earths on the far half and below the others.
    for (const EarthOnOrbit& e : earths) {
        const bool above = e.position.y > 0.25;
        // Above, the shown Earth's "N" needs room.
        const double gap = 1.45 * e.radius + (above && e.season == shown ? 34 : 10);
        const QPointF anchor = e.at + QPointF(0, above ? -gap : gap);
        drawLabel(p, anchor, u(wordsOf(e.season).month),
                  captionFont(e.season == shown ? 26 : 22, e.season == shown),
                  e.season == shown ? palette::kHighlight : palette::kInk,
                  Qt::AlignHCenter | (above ? Qt::AlignBottom : Qt::AlignTop), true);
    }
}

void drawSideView(QPainter& p, Season season, double azimuth, Vec3 axis) {
    const double angle = orbitAngle(season, azimuth);
    const Camera camera = sideCamera(angle);
    const QPointF c = layout::kSlideEarth;
    const double r = layout::kSlideEarthRadius;
    const SeasonWords& w = wordsOf(season);
    const double left = kSeparatorX + 16;

    drawLabel(p, {(kSeparatorX + layout::kSlide.width()) / 2, 118}, u("La Terre vue de côté"),
              captionFont(28, true), palette::kInk, Qt::AlignHCenter | Qt::AlignTop);

    // Sunlight from the left, in parallel rays.
    for (double k : {-0.8, -0.4, 0.0, 0.4, 0.8}) {
        const double y = c.y() + k * r;
        const double edge = c.x() - std::sqrt(r * r - (k * r) * (k * r));
        drawArrow(p, {left, y}, {edge - 6, y}, QPen(palette::kSunlight, 4), 18);
    }
    // On two short lines: the axis may lean over this corner.
    const QFont rays = captionFont(22);
    const double top = c.y() - 0.8 * r - 8;
    drawLabel(p, {left, top}, u("du Soleil"), rays, QColor(160, 90, 0), Qt::AlignLeft | Qt::AlignBottom);
    drawLabel(p, {left, top - 26}, u("lumière"), rays, QColor(160, 90, 0), Qt::AlignLeft | Qt::AlignBottom);

    drawGlobe(p, c, r, camera, {palette::kDay, palette::kNight, -1.0 * orbitPoint(angle)});
    const double polar = polarCircleLatitude(kObliquityToday);
    drawLatitude(p, c, r, camera, axis, 0, QPen(palette::kEquator, 3));
    for (double lat : {polar, -polar}) {
        drawLatitude(p, c, r, camera, axis, lat, QPen(palette::kPolarCircle, 3));
    }
    drawAxis(p, c, r, camera, axis, 1.3, QPen(palette::kInk, 5));
    const QPointF towardsNorth = projectDirection(camera, axis);
    drawLabel(p, c + (1.3 * r + 16) * towardsNorth, QStringLiteral("N"), captionFont(26, true), palette::kInk,
              Qt::AlignHCenter | Qt::AlignVCenter, true);
    drawLabel(p, c - (1.3 * r + 16) * towardsNorth, QStringLiteral("S"), captionFont(26, true), palette::kInk,
              Qt::AlignHCenter | Qt::AlignVCenter, true);

    // Each hemisphere's season, beside it.
    const double x = c.x() + r + 12;
    drawLabel(p, {x, c.y() - 0.55 * r}, QStringLiteral("HN"), captionFont(28, true), palette::kInk,
              Qt::AlignLeft | Qt::AlignBottom);
    drawLabel(p, {x, c.y() - 0.55 * r}, u(w.northern), captionFont(24, true), palette::kHighlight,
              Qt::AlignLeft | Qt::AlignTop);
    drawLabel(p, {x, c.y() + 0.55 * r}, QStringLiteral("HS"), captionFont(28, true), palette::kInk,
              Qt::AlignLeft | Qt::AlignBottom);
    drawLabel(p, {x, c.y() + 0.55 * r}, u(w.southern), captionFont(24, true), palette::kHighlight,
              Qt::AlignLeft | Qt::AlignTop);

    // What the lines on the globe are.
    const double y = c.y() + 1.3 * r + 40;
    const QFont small = captionFont(21);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette::kEquator, 4));
    p.drawLine(QPointF(left, y), QPointF(left + 34, y));
    p.setPen(QPen(palette::kPolarCircle, 4));
    p.drawLine(QPointF(left + 170, y), QPointF(left + 204, y));
    p.restore();
    drawLabel(p, {left + 42, y}, u("équateur"), small, palette::kInk, Qt::AlignLeft | Qt::AlignVCenter);
    drawLabel(p, {left + 212, y}, u("cercles polaires"), small, palette::kInk,
              Qt::AlignLeft | Qt::AlignVCenter);
    // French puts a space before a colon; it must not start a line.
    const QString why = u(w.why).replace(QStringLiteral(" :"), QStringLiteral("\u00a0:"));
    drawParagraph(p, QRectF(left, y + 22, layout::kSlide.width() - left - 14, 820 - y - 22), why,
                  captionFont(22), palette::kInk);
}

} // namespace

QImage drawSeasonSlide(bool inFuture, Season season) {
    QImage image(layout::kSlide.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const double azimuth = axisAzimuth(inFuture ? kYearsAhead : 0);
    const Vec3 axis = rotationAxis(kObliquityToday, azimuth);
    drawTitle(p, inFuture, season);
    drawOrbitView(p, inFuture, season, azimuth, axis);
    drawSideView(p, season, azimuth, axis);
    // Read out by screen readers as the picture's description.
    const SeasonWords& w = wordsOf(season);
    image.setText(QStringLiteral("Description"),
                  headline(inFuture, season) +
                      u(". Hémisphère Nord : %1, hémisphère Sud : %2. ").arg(u(w.northern), u(w.southern)) +
                      u(w.why));
    return image;
}

} // namespace variorbe::pictures
