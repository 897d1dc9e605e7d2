// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"

#include "../ui/contrast.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace variorbe::pictures {

// Draws the labels, arrows and globe figures of the pictures with a QPainter. Text colours pass
// through legible, which darkens them for the ground they stand on, and labelOrigin places a label
// both for drawing and for measuring, so the two agree. Each drawing function puts the painter's
// state back as it found it. The globe, its circles of latitude and its axis line up only if given
// the same centre, radius and camera, and what must show over the globe is drawn after it.
QFont captionFont(double pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(qRound(pixels));
    font.setBold(bold);
    return font;
}

QFont fitted(QFont font, const QString& text, double width) {
    // Shrinks a pixel at a time and stops at 8, where the text may still be wider than asked. A
    // font sized in points reports a pixel size of −1 and comes back unchanged.
    while (font.pixelSize() > 8 && QFontMetricsF(font).horizontalAdvance(text) > width) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

QColor legible(const QColor& colour, const QColor& ground) {
    return ui::strongTextColor(colour, ground);
}

namespace {

// Where drawLabel starts its text: the left end of its baseline.
QPointF labelOrigin(QPointF anchor, const QString& text, const QFontMetricsF& fm, Qt::Alignment align) {
    const double w = fm.horizontalAdvance(text);
    double x = anchor.x();
    if (align & Qt::AlignRight) {
        x -= w;
    } else if (align & Qt::AlignHCenter) {
        x -= w / 2;
    }
    // Top alignment is the default: the baseline lies one ascent below the anchor.
    double baseline = anchor.y() + fm.ascent();
    if (align & Qt::AlignBottom) {
        baseline = anchor.y() - fm.descent();
    } else if (align & Qt::AlignVCenter) {
        // Centres the box from ascent to descent, not the baseline. With an ascent of 12 and a
        // descent of 4 the baseline falls 4 below the anchor, and the box runs from 8 above to 8
        // below.
        baseline = anchor.y() + (fm.ascent() - fm.descent()) / 2;
    }
    return {x, baseline};
}

} // namespace

// Leaves out the halo, which reaches half its pen's width beyond the letters: 2 pixels for a
// 20-pixel font.
QRectF labelRect(QPointF anchor, const QString& text, const QFont& font, Qt::Alignment align) {
    const QFontMetricsF fm(font);
    const QPointF origin = labelOrigin(anchor, text, fm, align);
    return {origin.x(), origin.y() - fm.ascent(), fm.horizontalAdvance(text), fm.ascent() + fm.descent()};
}

void drawLabel(QPainter& p, QPointF anchor, const QString& text, const QFont& font, const QColor& colour,
               Qt::Alignment align, bool halo, const QColor& ground) {
    QPainterPath path;
    // The text is turned into an outline so that the halo and the letters follow exactly the same
    // shape.
    path.addText(labelOrigin(anchor, text, QFontMetricsF(font), align), font, text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Stroked before the letters are filled, since half of the stroke falls inside them and would
    // thin them if it came last.
    if (halo) {
        p.setPen(QPen(QColor(Qt::white), std::max(3.0, font.pixelSize() / 5.0), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    // With a halo the letters stand on white, so `ground` is not used.
    p.setBrush(legible(colour, halo ? QColor(Qt::white) : ground));
    p.drawPath(path);
    p.restore();
}

void drawParagraph(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                   const QColor& colour) {
    p.save();
    p.setFont(font);
    // Measured against white, the default ground, so the paragraph is meant for a white
    // background.
    p.setPen(legible(colour));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    p.restore();
}

void drawArrowHead(QPainter& p, QPointF tip, QPointF direction, const QColor& colour, double length) {
    const double n = std::hypot(direction.x(), direction.y());
    // Without a direction there is nothing to point along, and the division below would fail.
    if (n == 0) {
        return;
    }
    const QPointF d = direction / n;
    const QPointF side(-d.y(), d.x());
    QPainterPath head;
    // A barbed head: for a length of 10, the corners lie 10 behind the tip and 4.5 to each side,
    // and the notch between them 7.5 behind.
    head.moveTo(tip);
    head.lineTo(tip - length * d + 0.45 * length * side);
    head.lineTo(tip - 0.75 * length * d);
    head.lineTo(tip - length * d - 0.45 * length * side);
    head.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
    p.restore();
}

// For a head of 10 the shaft ends 7 before the tip and the notch lies at 7.5, so they overlap and
// no gap shows between them.
void drawArrow(QPainter& p, QPointF from, QPointF to, const QPen& pen, double headLength) {
    const QPointF d = to - from;
    const double n = std::hypot(d.x(), d.y());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen);
    // The shaft stops inside the head so that its end does not show past the tip.
    p.drawLine(from, to - (0.7 * headLength / n) * d);
    p.restore();
    drawArrowHead(p, to, d, pen.color(), headLength);
}

void drawGlobe(QPainter& p, QPointF centre, double radius, const Camera& camera, const GlobeLook& look) {
    const QImage globe = renderGlobe(camera, radius, look);
    // Placed by the image's middle, which has to be the globe's centre for the rim to fit around
    // it.
    p.drawImage(centre - QPointF(globe.width() / 2.0, globe.height() / 2.0), globe);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The rim grows with the globe but never gets thinner than 1: a radius of 120 gives a width of
    // 2.
    p.setPen(QPen(QColor(10, 20, 50), std::max(1.0, radius / 60)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void drawLatitude(QPainter& p, QPointF centre, double radius, const Camera& camera, Vec3 axis,
                  double latitudeDeg, const QPen& pen) {
    const std::vector<Vec3> points = latitudeCircle(axis, latitudeDeg, 720);
    QPainterPath path;
    bool drawing = false;
    for (const Vec3& point : points) {
        // Only what faces the viewer; the rim itself counts, so a circle seen
        // edge-on still shows as its line.
        if (depth(camera, point) > 1e-9) {
            drawing = false;
            continue;
        }
        const QPointF at = project(camera, point, centre, radius);
        if (drawing) {
            path.lineTo(at);
        } else {
            // A new stretch starts here after each hidden one, so no line is drawn across the gap.
            path.moveTo(at);
            drawing = true;
        }
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void drawAxis(QPainter& p, QPointF centre, double radius, const Camera& camera, Vec3 axis, double overhang,
              const QPen& pen) {
    // The projection shortens an axis that leans towards the viewer. Lying flat in the picture,
    // with a radius of 100 and an overhang of 1.3, it reaches 130 from the centre, 30 past the
    // rim.
    const QPointF d = radius * overhang * projectDirection(camera, axis);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen);
    p.drawLine(centre - d, centre + d);
    p.restore();
}

} // namespace variorbe::pictures
