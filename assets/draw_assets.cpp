// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's own pictures at build time: the window icon in several
// sizes and the Earth picture of the eccentricity animation.
#include "drawingtool.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace {

// The Americas on a globe of radius 1 centred at the origin, seen from the equator.
QPainterPath americas() {
    QPainterPath north;
    north.moveTo(-0.55, -0.78);
    north.lineTo(-0.05, -0.88);
    north.lineTo(0.22, -0.62);
    north.lineTo(0.05, -0.42);
    north.lineTo(0.12, -0.22);
    north.lineTo(-0.12, -0.02);
    north.lineTo(-0.30, -0.20);
    north.lineTo(-0.62, -0.40);
    north.closeSubpath();
    QPainterPath south;
    south.moveTo(-0.08, 0.06);
    south.lineTo(0.28, 0.12);
    south.lineTo(0.48, 0.32);
    south.lineTo(0.20, 0.62);
    south.lineTo(0.02, 0.92);
    south.lineTo(-0.08, 0.60);
    south.lineTo(-0.20, 0.28);
    south.closeSubpath();
    return north.united(south);
}

QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, size > 16);
    const qreal r = size / 2.0 - 0.75;
    p.translate(size / 2.0, size / 2.0);
    p.setPen(QPen(Qt::black, size >= 32 ? 1.5 : 1.0));
    p.setBrush(QColor(0, 0, 255));
    p.drawEllipse(QPointF(0, 0), r, r);
    p.save();
    p.scale(r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 160, 0));
    p.drawPath(americas());
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), r, r);
    return image;
}

// A blue disc crossed by its black rotation axis, upper end to the left, on white.
QImage drawEarth() {
    QImage image(98, 119, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(49, 59.5);
    const qreal radius = 40;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    p.drawEllipse(centre, radius, radius);
    const qreal tilt = qDegreesToRadians(23.5);
    const qreal half = 57;
    const QPointF along(std::sin(tilt) * half, std::cos(tilt) * half);
    p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(centre - along, centre + along);
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    using variorbe::pictures::PictureFolder;
    return variorbe::pictures::runDrawingTool(argc, argv, "draw_assets", -1, [](PictureFolder& folder) {
        folder.save(drawEarth(), QStringLiteral("earth.png"));
        for (int size : {16, 32, 48, 64, 128, 256}) {
            folder.save(drawIcon(size), QStringLiteral("icon%1.png").arg(size));
        }
    });
}
