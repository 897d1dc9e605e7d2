// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "science/orbit.h"
#include "ui/look.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <vector>

namespace variorbe::paleo {

// The orbit at the cursor's date, seen from above the North pole: its true shape
// with the Sun at a focus, the perihelion, the Earth at the two equinoxes and the two
// solstices, an arrow for the way the Earth goes round, and beside it the tilt of the
// axis drawn to scale.
class OrbitSketch : public QWidget {
    Q_OBJECT
  public:
    // Drawn with `look`, the window's.
    OrbitSketch(const ui::Look& look, QWidget* parent);

    void setOrbit(const science::OrbitalElements& orbit);
    const science::OrbitalElements& orbit() const { return orbit_; }
    // Where the Sun and the Earth at true solar longitude `lambda` are drawn.
    QPointF sunCentre() const;
    QPointF earthAt(double lambda) const;

    // A text of the drawing: laid out in `room` with `flags`, it covers `box`.
    struct Label {
        QString text;
        QRectF room;
        int flags;
        QRectF box;
        QColor colour;
    };
    // Every text of the drawing where it is drawn: the title, the equinoxes and solstices, the
    // perihelion, the tilt of the axis. None overlaps another or leaves the drawing: in a drawing
    // too small for them all, the last are left out.
    std::vector<Label> labels() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double semiMajorAxis() const;
    double tiltBoxHeight() const;
    double labelRoom() const;
    double orbitHeight() const;
    QRectF tiltTextBox() const;

    const ui::Look& look_;
    const ui::Scale& scale_;

    science::OrbitalElements orbit_;
};

} // namespace variorbe::paleo
