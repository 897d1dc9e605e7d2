// SPDX-License-Identifier: GPL-3.0-or-later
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

// Paints one slide: the whole orbit on the left, a side view of the lit Earth on the right, and a
// description for the image. One date gives one azimuth and one axis, which both views share, so
// they show the same instant. OrbitView turns orbit angles into pixels for the left half. Crowd
// collects the rectangles taken there while the drawing goes on, and the names of the perihelion
// and aphelion are placed last, in what is left. The season's words come from one table, used by
// the painting and the description alike.
constexpr double kSunRadius = 52;
constexpr double kEarthRadius = 26;
constexpr double kShownEarthRadius = 46;
// Today's place of the event in the later slides: the dashed circle of the legend.
constexpr double kTodayMarkRadius = 11;
constexpr double kSeparatorX = 930;
constexpr double kOrbitBottom = 780; // below lies the note on the drawing
const QColor kSunInk(150, 90, 0);
// The darkest yellow of the Sun under its name.
const QColor kSunGround(255, 215, 40);
const QColor kShiftGrey(120, 120, 120);

// The strings are UTF-8 literals and pass through u() before use. `which` starts with a small
// letter because the title puts it inside a sentence; orbitSentences capitalises its own copy.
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
    // The season's number is the index, so the table must keep the order of the Season
    // enumerators. The table is static, so the reference stays valid after the return.
    return words[static_cast<int>(s)];
}

QString u(const char* text) {
    return QString::fromUtf8(text);
}

// The orbit of one slide as it lands on the picture: the ellipse's centre on
// kSlideOrbitCentre, so the Sun stands off it, towards the perihelion.
struct OrbitView {
    // Must stay declared before `sun`: members are initialised in the order of declaration, and
    // the start value of `sun` projects with this camera.
    Camera camera = orbitCamera(layout::kSlideOrbitElevation);
    double perihelion;
    QPointF sun;

    // Moves the Sun so that the ellipse's centre lands on kSlideOrbitCentre. Today the centre lies
    // about 80 pixels right of the Sun and 10 above it, so the Sun goes to about (380, 494)
    // instead of (460, 484).
    explicit OrbitView(double perihelionDeg)
        : perihelion(perihelionDeg),
          sun(layout::kSlideOrbitCentre -
              layout::kSlideOrbitScale *
                  projectDirection(camera, ellipseCentre(perihelionDeg, kDrawnEccentricity))) {}

    // The point `distance` semi-major axes from the Sun towards orbit angle `angleDeg`.
    QPointF around(double angleDeg, double distance) const {
        return project(camera, distance * orbitPoint(angleDeg), sun, layout::kSlideOrbitScale);
    }
    double radius(double angleDeg) const { return orbitRadius(angleDeg, perihelion, kDrawnEccentricity); }
    QPointF onOrbit(double angleDeg) const { return around(angleDeg, radius(angleDeg)); }
    // The chord of one degree around the place, in pixels. It gives the direction of motion as
    // seen on the picture; its length has no use as a speed.
    QPointF tangent(double angleDeg) const { return onOrbit(angleDeg + 0.5) - onOrbit(angleDeg - 0.5); }
};

// Points from `fromDeg` to `toDeg`, each `distance(angle)` from the Sun.
template <typename Distance>
QPainterPath orbitPath(const OrbitView& view, double fromDeg, double toDeg, Distance distance) {
    QPainterPath path;
    // About one step for each degree, whichever way the angles run, and at least two for a very
    // short arc.
    const int steps = std::max(2, static_cast<int>(std::abs(toDeg - fromDeg)));
    for (int i = 0; i <= steps; ++i) {
        const double angle = fromDeg + (toDeg - fromDeg) * i / steps;
        const QPointF at = view.around(angle, distance(angle));
        if (i == 0) {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    return path;
}

QPointF unit(QPointF v) {
    const double n = std::hypot(v.x(), v.y());
    // A zero vector has no direction and comes back as zero instead of being divided by zero.
    return n == 0 ? QPointF() : v / n;
}

QRectF square(QPointF centre, double halfSide) {
    return {centre.x() - halfSide, centre.y() - halfSide, 2 * halfSide, 2 * halfSide};
}

// The parts of the drawing that a later label must keep clear of.
class Crowd {
  public:
    void add(const QRectF& r) { taken_.push_back(r); }
    // Tells whether a label lies wholly inside the orbit half, between x 8 and 922 and y 110 and
    // 780, with 4 pixels free around it. It reserves nothing: the caller adds the rectangle once
    // the label is placed.
    bool fits(const QRectF& r) const {
        const QRectF room(8, 110, kSeparatorX - 16, kOrbitBottom - 110);
        if (!room.contains(r)) {
            return false;
        }
        const QRectF padded = r.adjusted(-4, -4, 4, 4);
        return std::none_of(taken_.begin(), taken_.end(),
                            [&](const QRectF& t) { return t.intersects(padded); });
    }

  private:
    std::vector<QRectF> taken_;
};

void drawSun(QPainter& p, QPointF centre, double radius) {
    // The glow reaches 1.5 radii, so the Sun's edge falls at 1 / 1.5, about 0.67 of the gradient.
    // Up to 0.55 the colour is opaque; from 0.66 it fades to nothing as a halo.
    QRadialGradient glow(centre, radius * 1.5);
    glow.setColorAt(0, QColor(255, 250, 170));
    glow.setColorAt(0.55, kSunGround);
    glow.setColorAt(0.66, QColor(255, 190, 0, 120));
    glow.setColorAt(1, QColor(255, 190, 0, 0));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 1.5, radius * 1.5);
    p.restore();
}

// The title and the description both take their first words from here, so they cannot differ.
QString headline(bool inFuture, Season season) {
    const QString when = inFuture ? QStringLiteral("Dans environ %1 ans").arg(kYearsAhead) : u("Aujourd'hui");
    return when + QStringLiteral(" : ") + u(wordsOf(season).event);
}

void drawTitle(QPainter& p, bool inFuture, Season season) {
    const SeasonWords& w = wordsOf(season);
    drawLabel(p, {24, 14}, headline(inFuture, season), captionFont(36, true), palette::kInk,
              Qt::AlignLeft | Qt::AlignTop);
    // The shift is computed, 69.2° rounded to 69, while the 23,45° of the other sentence is
    // written out and must follow kObliquityToday by hand.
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

// Paints the key at the top left and reserves its room in `crowd`. It has to run before any label
// is tested against `crowd`. The second entry belongs to the future slides, which alone show the
// dashed mark.
void drawLegend(QPainter& p, bool inFuture, Crowd& crowd) {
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
    // The offset carries on the slope of the short line, which rises 8 in 54, or about 1.5 in 10,
    // so the head sits on its continuation.
    drawArrowHead(p, b + QPointF(10, -1.5), b - a, palette::kOrbit, 20);
    const QString motion = u("sens du déplacement de la Terre sur son orbite");
    drawLabel(p, {104, y}, motion, font, palette::kInk, Qt::AlignLeft | Qt::AlignVCenter);
    // One rectangle for the text and the sample beside it, so that no name slips in between them.
    crowd.add(labelRect({104, y}, motion, font, Qt::AlignLeft | Qt::AlignVCenter)
                  .united(QRectF(24, y - 14, 80, 28)));
    if (!inFuture) {
        return;
    }
    y += 38;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kShiftGrey, 2.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(57, y), kTodayMarkRadius, kTodayMarkRadius);
    p.restore();
    const QString today = u("place de cet événement aujourd'hui");
    drawLabel(p, {104, y}, today, font, palette::kInk, Qt::AlignLeft | Qt::AlignVCenter);
    crowd.add(labelRect({104, y}, today, font, Qt::AlignLeft | Qt::AlignVCenter).united(square({57, y}, 18)));
}

// A dashed line from the Sun's edge towards a place on the orbit, stopping
// `gap` pixels short of it.
void drawGuide(QPainter& p, const OrbitView& view, double angleDeg, double gap) {
    const QPointF end = view.onOrbit(angleDeg);
    const QPointF d = unit(end - view.sun);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kShiftGrey, 2, Qt::DashLine));
    // Starts 62.4 pixels from the Sun's centre, just outside its disc. Both ends are moved along
    // the same unit vector, so the line keeps pointing at the Sun.
    p.drawLine(view.sun + 1.2 * kSunRadius * d, end - gap * d);
    p.restore();
}

// The shift of the event's place along the orbit, drawn as an angle at the Sun.
void drawShift(QPainter& p, const OrbitView& view, double fromDeg, double toDeg, Crowd& crowd) {
    // The gaps leave each line short of what stands at its end: 17 pixels for the dashed mark of
    // radius 11, and 60 for the shown Earth, whose ring has a radius of 54.
    drawGuide(p, view, fromDeg, kTodayMarkRadius + 6);
    drawGuide(p, view, toDeg, kShownEarthRadius + 14);
    // In semi-major axes from the Sun. The orbit comes no nearer than 0.75, so the arc stays
    // inside it.
    constexpr double kArc = 0.45;
    auto arc = [](double) { return kArc; };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette::kHighlight, 4));
    p.setBrush(Qt::NoBrush);
    const double stop = toDeg + 5; // leaves room for the head
    p.drawPath(orbitPath(view, fromDeg, stop, arc));
    p.restore();
    const QPointF tip = view.around(toDeg, kArc);
    // The arc runs towards smaller angles, so the point 3° higher lies behind the tip and the
    // difference points the way the arc goes.
    drawArrowHead(p, tip, tip - view.around(toDeg + 3, kArc), palette::kHighlight, 22);
    // The angle's value just outside its arc, in the middle.
    const double mid = (fromDeg + toDeg) / 2;
    const QPointF onArc = view.around(mid, kArc);
    const QPointF out = unit(onArc - view.sun);
    // `fromDeg` must be the larger angle, as the caller ensures, for the value to be positive.
    const QString text = QStringLiteral("≈ %1°").arg(qRound(fromDeg - toDeg));
    const QFont font = captionFont(26, true);
    const QRectF box = labelRect({}, text, font, Qt::AlignHCenter | Qt::AlignVCenter);
    // Adds half the box's width or height according to the direction, so the text clears the arc
    // by about 8 pixels. Straight to the side it is 8 plus half the width, straight up 8 plus half
    // the height.
    const QPointF anchor =
        onArc + out * (8 + 0.5 * std::abs(out.x()) * box.width() + 0.5 * std::abs(out.y()) * box.height());
    drawLabel(p, anchor, text, font, palette::kHighlight, Qt::AlignHCenter | Qt::AlignVCenter, true);
    crowd.add(labelRect(anchor, text, font, Qt::AlignHCenter | Qt::AlignVCenter));
}

// `position` is in space and serves for depth and for far or near; `at` and `radius` are in
// pixels. `angle` is the orbit angle in degrees.
struct EarthOnOrbit {
    Season season;
    double angle;
    Vec3 position;
    QPointF at;
    double radius;
};

// One end of the orbit's long axis: a dot on the orbit and its name, put where
// it hides nothing already drawn, with a thin line back to the dot when it stands off.
void drawApsis(QPainter& p, const OrbitView& view, double angleDeg, const QString& name,
               const QString& nearName, const std::vector<EarthOnOrbit>& earths, Crowd& crowd) {
    const QPointF at = view.onOrbit(angleDeg);
    // An Earth that stands on the apsis hides its dot: the name then goes beside that Earth.
    const auto cover = std::find_if(earths.begin(), earths.end(), [&](const EarthOnOrbit& e) {
        // Today the December Earth stands about 32 pixels from the perihelion. It hides the dot on
        // its own slide, where the limit is 46 + 4, but not on the others, where it is 26 + 4.
        return std::hypot(e.at.x() - at.x(), e.at.y() - at.y()) < e.radius + 4;
    });
    const bool hidden = cover != earths.end();
    const QString text = hidden ? nearName : name;
    const QPointF from = hidden ? cover->at : at;
    // Beside an Earth the name starts beyond the ends of its axis, at up to 1.45 radii; beside the
    // dot of radius 7, 12 pixels are enough.
    const double near = hidden ? 1.45 * cover->radius + 8 : 12;
    // Measured from the ellipse's centre, not from the Sun, so that "outside" means away from the
    // whole orbit.
    const QPointF out = unit(at - layout::kSlideOrbitCentre);
    const QFont font = captionFont(22, true);
    struct Try {
        QPointF anchor;
        Qt::Alignment align;
    };
    // Picks the side of the text that touches the anchor, so that the words run away from the
    // orbit. Beyond 0.5 the direction counts as sideways; otherwise it counts as down or up.
    const Qt::Alignment outward = out.x() < -0.5  ? Qt::AlignRight | Qt::AlignVCenter
                                  : out.x() > 0.5 ? Qt::AlignLeft | Qt::AlignVCenter
                                  : out.y() > 0   ? Qt::AlignHCenter | Qt::AlignTop
                                                  : Qt::AlignHCenter | Qt::AlignBottom;
    const Qt::Alignment inward = out.x() < -0.5  ? Qt::AlignLeft | Qt::AlignVCenter
                                 : out.x() > 0.5 ? Qt::AlignRight | Qt::AlignVCenter
                                 : out.y() > 0   ? Qt::AlignHCenter | Qt::AlignBottom
                                                 : Qt::AlignHCenter | Qt::AlignTop;
    // Nearest first; beside a hiding Earth, under or over it before its sides, the
    // way its month is written.
    std::vector<Try> tries;
    // Five distances, 24 pixels apart, with four places at each, make twenty tries.
    for (double d = near; d < near + 100; d += 24) {
        const Try below{from + QPointF(0, d), Qt::AlignHCenter | Qt::AlignTop};
        const Try above{from - QPointF(0, d), Qt::AlignHCenter | Qt::AlignBottom};
        const Try outside{from + d * out, outward};
        const Try inside{from - d * out, inward};
        for (const Try& t : hidden ? std::vector{below, above, outside, inside}
                                   : std::vector{outside, below, above, inside}) {
            tries.push_back(t);
        }
    }
    // If no place is free, the first and nearest one stands: the name is drawn over something
    // rather than left out.
    Try chosen = tries.front();
    for (const Try& t : tries) {
        if (crowd.fits(labelRect(t.anchor, text, font, t.align))) {
            chosen = t;
            break;
        }
    }
    const QRectF box = labelRect(chosen.anchor, text, font, chosen.align);
    if (!hidden) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        // Clamping the dot's coordinates to the box gives the point of the box nearest to the dot.
        // A name within 20 pixels needs no line.
        const QPointF nearest(std::clamp(at.x(), box.left(), box.right()),
                              std::clamp(at.y(), box.top(), box.bottom()));
        if (std::hypot(nearest.x() - at.x(), nearest.y() - at.y()) > 20) {
            p.setPen(QPen(palette::kOrbit, 1.5));
            p.drawLine(at, nearest);
        }
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(palette::kOrbit);
        // Painted after the line, so the dot covers its end.
        p.drawEllipse(at, 7, 7);
        p.restore();
    }
    drawLabel(p, chosen.anchor, text, font, palette::kOrbit.darker(140), chosen.align, true);
    // The aphelion is placed after the perihelion and must avoid its name.
    crowd.add(box);
}

void drawOrbitView(QPainter& p, bool inFuture, Season shown, double azimuth, Vec3 axis, double perihelion) {
    const OrbitView view(perihelion);
    const Camera& camera = view.camera;
    Crowd crowd;
    // The legend is the first to reserve room; the drawings below add theirs before the two apsis
    // names are tried.
    drawLegend(p, inFuture, crowd);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette::kOrbit, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(orbitPath(view, 0, 360, [&](double angle) { return view.radius(angle); }));
    // The long axis through both ends, the Sun on it but off its middle.
    p.setPen(QPen(palette::kOrbit, 1.5, Qt::DotLine));
    p.drawLine(view.onOrbit(perihelion), view.onOrbit(perihelion + 180));
    p.restore();

    std::vector<EarthOnOrbit> earths;
    for (Season s : kSeasons) {
        const double angle = orbitAngle(s, azimuth);
        const Vec3 position = ellipsePoint(angle, perihelion, kDrawnEccentricity);
        // The pixel place and the place in space come from the same angle and the same ellipse.
        // The event of this slide gets the larger globe.
        earths.push_back(
            {s, angle, position, view.onOrbit(angle), s == shown ? kShownEarthRadius : kEarthRadius});
    }
    // The direction of motion, half-way between events.
    for (Season s : {Season::MarchEquinox, Season::SeptemberEquinox}) {
        // Events are 90° apart, so 45° past one is half-way to the next. Taking March and
        // September puts the two heads on opposite sides of the orbit.
        const double angle = orbitAngle(s, azimuth) + 45;
        drawArrowHead(p, view.onOrbit(angle), view.tangent(angle), palette::kOrbit, 26);
        // The head has its tip on the orbit and is 26 long, so 13 pixels back is its middle.
        crowd.add(square(view.onOrbit(angle) - 13 * unit(view.tangent(angle)), 16));
    }

    crowd.add(square(view.sun, 1.2 * kSunRadius));
    for (const EarthOnOrbit& e : earths) {
        // 1.45 radii hold the longest axis drawn here; the extra 8 pixels are for the ring around
        // the shown Earth.
        crowd.add(square(e.at, e.radius * 1.45 + (e.season == shown ? 8 : 2)));
    }
    const double today = orbitAngle(shown, axisAzimuth(0));
    const double now = orbitAngle(shown, azimuth);
    if (inFuture) {
        // Today's place comes later along the orbit: the shift goes back against the motion.
        double from = today;
        // Adds a turn when today's angle has passed through 0. June goes from 0° today to about
        // 290.8° ahead; with 360 in place of 0 the shift is the right 69°, not a sweep the other
        // way.
        while (from < now) {
            from += 360;
        }
        drawShift(p, view, from, now, crowd);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(kShiftGrey, 2.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(view.onOrbit(today), kTodayMarkRadius, kTodayMarkRadius);
        p.restore();
        crowd.add(square(view.onOrbit(today), kTodayMarkRadius + 2));
    }

    // Far things first: the Earths behind the Sun, the Sun, then those in front.
    std::sort(earths.begin(), earths.end(), [&](const EarthOnOrbit& a, const EarthOnOrbit& b) {
        // Larger depth is further away, so this puts the furthest Earth first and lets nearer ones
        // be painted over it.
        return depth(camera, a.position) > depth(camera, b.position);
    });
    bool sunDrawn = false;
    for (const EarthOnOrbit& e : earths) {
        // The Sun is the origin, at depth 0, so it belongs just before the first Earth with a
        // negative depth.
        if (!sunDrawn && depth(camera, e.position) < 0) {
            drawSun(p, view.sun, kSunRadius);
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
        // Each Earth is lit from its own direction to the Sun, while all four share one axis: that
        // difference is what makes the seasons.
        drawGlobe(p, e.at, e.radius, camera, {palette::kDay, palette::kNight, -1.0 * orbitPoint(e.angle)});
        // The small Earths' axes stop shorter, clear of today's mark beside them.
        drawAxis(p, e.at, e.radius, camera, axis, e.season == shown ? 1.45 : 1.3,
                 QPen(palette::kInk, e.season == shown ? 4 : 2.5));
        if (e.season == shown) {
            const QPointF north = e.at + e.radius * 1.45 * projectDirection(camera, axis);
            const QPointF anchor = north + QPointF(0, -4);
            drawLabel(p, anchor, QStringLiteral("N"), captionFont(22, true), palette::kInk,
                      Qt::AlignHCenter | Qt::AlignBottom, true);
            crowd.add(labelRect(anchor, QStringLiteral("N"), captionFont(22, true),
                                Qt::AlignHCenter | Qt::AlignBottom));
        }
    }
    // Covers a set of Earths in which none lies in front of the Sun.
    if (!sunDrawn) {
        drawSun(p, view.sun, kSunRadius);
    }
    // On the Sun itself, where no guide line or Earth can run through it.
    drawLabel(p, view.sun, QStringLiteral("Soleil"), captionFont(20, true), kSunInk,
              Qt::AlignHCenter | Qt::AlignVCenter, false, kSunGround);

    // The months, above the Earths on the far half and below the others.
    for (const EarthOnOrbit& e : earths) {
        // The limit is 0.25 and not 0, so an Earth level with the Sun, such as December's today,
        // has its month below it.
        const bool above = e.position.y > 0.25;
        // Above, the shown Earth's "N" needs room.
        const double gap = 1.45 * e.radius + (above && e.season == shown ? 34 : 10);
        const QPointF anchor = e.at + QPointF(0, above ? -gap : gap);
        const QFont font = captionFont(e.season == shown ? 26 : 22, e.season == shown);
        const QString month = u(wordsOf(e.season).month);
        const Qt::Alignment align = Qt::AlignHCenter | (above ? Qt::AlignBottom : Qt::AlignTop);
        drawLabel(p, anchor, month, font, e.season == shown ? palette::kHighlight : palette::kInk, align,
                  true);
        crowd.add(labelRect(anchor, month, font, align));
    }

    // Both names come last because their places are tried against everything reserved so far.
    drawApsis(p, view, perihelion, u("périhélie"), u("près du périhélie"), earths, crowd);
    drawApsis(p, view, perihelion + 180, u("aphélie"), u("près de l'aphélie"), earths, crowd);

    const QString note =
        inFuture
            ? u("Excentricité exagérée. Le périhélie a aussi avancé d'environ %1° parmi les étoiles.")
                  .arg(qRound(perihelionAngleAt(true) - perihelionAngleAt(false)))
            : u("Excentricité exagérée : l'orbite réelle est presque un cercle, le Soleil est à un foyer.");
    const double width = kSeparatorX - 40;
    drawLabel(p, {24, kOrbitBottom + 8}, note, fitted(captionFont(21), note, width), palette::kInk,
              Qt::AlignLeft | Qt::AlignTop);
}

// Paints the shown Earth seen along its motion, so sunlight comes from the left in each season and
// the lean of the axis is what changes: right in December, towards the viewer in March, left in
// June, away from the viewer in September. It follows the azimuth, so a future slide looks the
// same here as today's.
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
        // Half the chord at the ray's height: for k = 0.8 it is 0.6 * 130 = 78, so the rim is at
        // 1062 and the arrow stops at 1056.
        const double edge = c.x() - std::sqrt(r * r - (k * r) * (k * r));
        drawArrow(p, {left, y}, {edge - 6, y}, QPen(palette::kSunlight, 4), 18);
    }
    // On two short lines: the axis may lean over this corner.
    const QFont rays = captionFont(22);
    // 8 pixels above the highest ray, which is at 0.8 of the radius. "lumière" goes 26 higher and
    // is read first.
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
    // Not a unit vector at the equinoxes: the axis then leans along the line of sight and shows
    // about 0.92 of its length, and the letters move in with its ends.
    const QPointF towardsNorth = projectDirection(camera, axis);
    drawLabel(p, c + (1.3 * r + 16) * towardsNorth, QStringLiteral("N"), captionFont(26, true), palette::kInk,
              Qt::AlignHCenter | Qt::AlignVCenter, true);
    drawLabel(p, c - (1.3 * r + 16) * towardsNorth, QStringLiteral("S"), captionFont(26, true), palette::kInk,
              Qt::AlignHCenter | Qt::AlignVCenter, true);

    // Each hemisphere's season, beside it.
    const double x = c.x() + r + 12;
    // HN and its season share one anchor, one above it and one below, so they stay together as two
    // lines; the southern pair does the same.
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
    // The height is what remains down to y = 820, where the line between the two halves ends.
    drawParagraph(p, QRectF(left, y + 22, layout::kSlide.width() - left - 14, 820 - y - 22), why,
                  captionFont(22), palette::kInk);
}

// What the orbit view shows, in words, for screen readers.
QString orbitSentences(bool inFuture, Season season, double azimuth) {
    QString text = u("Orbite dessinée en ellipse, excentricité exagérée, le Soleil à un foyer. ");
    // The computed angles follow the constants, but the nearness to the March equinox, the 13 days
    // and the months are fixed words that must be changed by hand with them.
    text += inFuture
                ? u("L'axe a tourné d'environ %1° à l'inverse du mouvement de la Terre et le périhélie a "
                    "avancé d'environ %2° : la Terre passe au plus près du Soleil vers l'équinoxe de mars.")
                      .arg(qRound(precessionAngle(kYearsAhead)))
                      .arg(qRound(perihelionAngleAt(true) - perihelionAngleAt(false)))
                : u("La Terre passe au plus près du Soleil (périhélie) début janvier, environ 13 jours "
                    "après le solstice de décembre, et au plus loin (aphélie) début juillet.");
    // How far along the orbit the event lies from the perihelion, -180° to 180°.
    const double fromPerihelion =
        std::remainder(orbitAngle(season, azimuth) - perihelionAngleAt(inFuture), 360.0);
    QString which = u(wordsOf(season).which);
    // The word must not be empty. "ce solstice" becomes "Ce solstice" because it opens a sentence
    // here.
    which[0] = which[0].toUpper();
    // Today December lies at 180 - 192.9, about -13°, near the perihelion, and June at about 167°,
    // near the aphelion. March at about 77° and September at about -103° get no sentence.
    if (std::abs(fromPerihelion) < 30) {
        text += QStringLiteral(" ") + which + u(" a lieu près du périhélie.");
    } else if (std::abs(fromPerihelion) > 150) {
        text += QStringLiteral(" ") + which + u(" a lieu près de l'aphélie.");
    }
    return text;
}

} // namespace

QImage drawSeasonSlide(bool inFuture, Season season) {
    QImage image(layout::kSlide.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The one place where the date becomes an azimuth. The perihelion passed below must be for the
    // same date, or the seasons would sit wrongly on the ellipse.
    const double azimuth = axisAzimuth(inFuture ? kYearsAhead : 0);
    const Vec3 axis = rotationAxis(kObliquityToday, azimuth);
    drawTitle(p, inFuture, season);
    drawOrbitView(p, inFuture, season, azimuth, axis, perihelionAngleAt(inFuture));
    drawSideView(p, season, azimuth, axis);
    // Read out by screen readers as the picture's description.
    const SeasonWords& w = wordsOf(season);
    image.setText(
        QStringLiteral("Description"),
        headline(inFuture, season) + QStringLiteral(". ") + orbitSentences(inFuture, season, azimuth) +
            u(" Hémisphère Nord : %1, hémisphère Sud : %2. ").arg(u(w.northern), u(w.southern)) + u(w.why));
    return image;
}

} // namespace variorbe::pictures
