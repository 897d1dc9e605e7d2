// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../form/control.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>

#include <cstddef>

namespace variorbe::ui {

using variorbe::kTwipsPerPixel;

// The mapping from twips to pixels of the window: 15 twips a pixel at 100 %, times the
// zoom the window is shown at. The window owns one and hands it to whatever draws;
// handlers keep working in twips and never see it.
class Scale {
  public:
    constexpr Scale() = default;
    constexpr explicit Scale(double factor) : factor_(factor) {}

    double factor() const { return factor_; }
    bool operator==(const Scale&) const = default;

    // Edges are rounded, not sizes, so that neighbouring boxes meet exactly.
    int px(double twips) const { return qRound(twips * factor_ / kTwipsPerPixel); }
    // A length drawn in pixels (a border, a margin, a gap), at least 1.
    int scaled(int pixelsAt100) const;
    double scaledF(double pixelsAt100) const { return pixelsAt100 * factor_; }
    QRect boxRect(double left, double top, double width, double height) const;
    // The box of a control that has Left, Top, Width, Height.
    QRect boxRect(const Control& c) const;
    // Where a Shape draws its figure: squares and circles take the smaller side, centred.
    QRect figureRect(const Control& shape) const;
    // Pixels a graphical control may touch (for repainting what changed).
    QRect paintedRect(const Control& c) const;
    // At the point size of the zoom.
    QFont font(const FontSpec& f) const;
    // The same face built anew, not kept: for a thread other than the window's.
    QFont newFont(const FontSpec& f) const;
    // A face of the layout at `pointsAt100` points, zoomed.
    QFont font(double pointsAt100, bool bold = false) const;
    // How many fonts are kept built: only those of the factor asked for last.
    static std::size_t fontsKept();

  private:
    double factor_ = 1;
};

QColor toQColor(Color c);

} // namespace variorbe::ui
