// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "look.h"
#include "science/orbit.h"

#include <QWidget>

namespace variorbe::ui {

// The orbit at the cursor's date, seen from above the North pole: its true shape
// with the Sun at a focus, the perihelion, the Earth at the two equinoxes and the two
// solstices, an arrow for the way the Earth goes round, and beside it the tilt of the
// axis drawn to scale.
class OrbitSketch : public QWidget {
    Q_OBJECT
  public:
    // Drawn with `look`, the window's.
    OrbitSketch(const Look& look, QWidget* parent);

    void setOrbit(const science::OrbitalElements& orbit);
    const science::OrbitalElements& orbit() const { return orbit_; }
    // Where the Sun and the Earth at true solar longitude `lambda` are drawn.
    QPointF sunCentre() const;
    QPointF earthAt(double lambda) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double semiMajorAxis() const;
    double tiltBoxHeight() const;

    const Look& look_;
    const Scale& scale_;

    science::OrbitalElements orbit_;
};

} // namespace variorbe::ui
