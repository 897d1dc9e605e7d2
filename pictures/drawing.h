// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"
#include "sphere.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace variorbe::pictures {

// The captions' face at a size in pixels.
QFont captionFont(double pixels, bool bold = false);
// The same font made smaller, if needed, so that `text` fits `width`.
QFont fitted(QFont font, const QString& text, double width);

// The colour a text of the pictures is drawn in: `colour`'s own hue, dark enough to reach 7:1 on
// `ground`, for the back of the classroom. Texts stand on white (the picture's ground or a
// label's halo) unless drawn over a figure.
QColor legible(const QColor& colour, const QColor& ground = Qt::white);

// One line of text placed by `align` around `anchor`: Qt::AlignLeft puts its
// left end there, Qt::AlignRight its right end, Qt::AlignHCenter its middle;
// likewise Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom vertically.
// `halo` draws a white outline first so that it stays legible over a drawing; without one,
// `ground` is the colour the text stands on.
void drawLabel(QPainter& p, QPointF anchor, const QString& text, const QFont& font, const QColor& colour,
               Qt::Alignment align, bool halo = false, const QColor& ground = Qt::white);
// The box that drawLabel fills with the same arguments.
QRectF labelRect(QPointF anchor, const QString& text, const QFont& font, Qt::Alignment align);
// Text wrapped in `box`, from its top.
void drawParagraph(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                   const QColor& colour);

void drawArrowHead(QPainter& p, QPointF tip, QPointF direction, const QColor& colour, double length);
void drawArrow(QPainter& p, QPointF from, QPointF to, const QPen& pen, double headLength);

// A shaded globe with a thin dark rim.
void drawGlobe(QPainter& p, QPointF centre, double radius, const Camera& camera, const GlobeLook& look);
// The part of a circle of latitude that faces the viewer.
void drawLatitude(QPainter& p, QPointF centre, double radius, const Camera& camera, Vec3 axis,
                  double latitudeDeg, const QPen& pen);
// The rotation axis through the globe, `overhang` times the radius on each side.
void drawAxis(QPainter& p, QPointF centre, double radius, const Camera& camera, Vec3 axis, double overhang,
              const QPen& pen);

// Colours shared by the pictures.
namespace palette {
inline const QColor kInk(20, 20, 20);
inline const QColor kDay(110, 175, 255);
inline const QColor kNight(22, 36, 82);
inline const QColor kSunlight(235, 150, 0);
inline const QColor kOrbit(90, 110, 160);
inline const QColor kHighlight(230, 90, 0);
inline const QColor kGuide(80, 100, 160); // reference lines: the perpendicular, the orbit plane
inline const QColor kAngle(200, 0, 0);
inline const QColor kEquator(225, 30, 30);
inline const QColor kTropic(245, 140, 0);
inline const QColor kPolarCircle(215, 80, 255);
} // namespace palette

} // namespace variorbe::pictures
