// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry.h"

#include "fonts.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace variorbe::ui {

// Turns the model's twips, colours and font settings into pixels, Qt colours and Qt fonts at one
// zoom factor. Box, figure and repaint rectangles all round their edges through px(), so they
// agree with one another on where a control lies. Fonts come from a single store shared by every
// Scale object and emptied when a different factor asks; it has no lock, so other threads use
// newFont().
int Scale::scaled(int pixelsAt100) const {
    return std::max(1, qRound(pixelsAt100 * factor_));
}

// The size is the difference of two rounded edges. At 100 %, a box at 20 twips and 20 wide runs
// from pixel 1 to 3, where a neighbour at 40 starts; rounding the width alone would give 1 and
// leave a gap.
QRect Scale::boxRect(double left, double top, double width, double height) const {
    const int x1 = px(left);
    const int y1 = px(top);
    return {x1, y1, px(left + width) - x1, px(top + height) - y1};
}

QRect Scale::boxRect(const Control& c) const {
    return boxRect(c.left(), c.top(), c.width(), c.height());
}

QRect Scale::figureRect(const Control& shape) const {
    if (shape.shape() == Shape::Square || shape.shape() == Shape::Circle) {
        const double d = std::min(shape.width(), shape.height());
        // Half the spare length goes on each side: 300 by 200 twips gives a figure of 200, moved
        // 50 to the right.
        return boxRect(shape.left() + (shape.width() - d) / 2, shape.top() + (shape.height() - d) / 2, d, d);
    }
    return boxRect(shape);
}

QRect Scale::paintedRect(const Control& c) const {
    switch (c.kind()) {
    case Kind::Shape:
        return figureRect(c);
    case Kind::Line: {
        // The margin takes in the whole border width plus a pixel, so a border of 1 at 100 %
        // widens the rectangle by 2 on each side. Normalizing comes first because a line's ends
        // may be in either order.
        const int m = scaled(c.borderWidth()) + 1;
        return QRect(QPoint(px(c.x1()), px(c.y1())), QPoint(px(c.x2()), px(c.y2())))
            .normalized()
            .adjusted(-m, -m, m, m);
    }
    default:
        return boxRect(c);
    }
}

QColor toQColor(Color c) {
    switch (c) {
    case sys::ButtonFace:
        return QColor(0xF0, 0xF0, 0xF0);
    case sys::Window:
        return Qt::white;
    case sys::ButtonText:
    case sys::WindowText:
        return Qt::black;
    default:
        // Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. The system colours
        // are matched first, being codes rather than such triples.
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }
}

namespace {

// Fonts are asked for at every paint; a handful of font settings occur, each built once. The
// window draws at one factor at a time, and a fitted window takes a new one at every resize:
// the fonts of one factor only are kept.
struct BuiltFonts {
    double factor = 0;
    std::vector<std::pair<FontSpec, QFont>> fonts;
};

BuiltFonts& builtFonts() {
    static BuiltFonts built;
    return built;
}

} // namespace

QFont Scale::font(const FontSpec& f) const {
    BuiltFonts& built = builtFonts();
    // The comparison is exact, so the slightest change of factor drops all the fonts.
    if (built.factor != factor_) {
        built.factor = factor_;
        built.fonts.clear();
    }
    for (const auto& [settings, font] : built.fonts) {
        if (settings == f) {
            return font;
        }
    }
    const QFont font = newFont(f);
    built.fonts.emplace_back(f, font);
    return font;
}

QFont Scale::newFont(const FontSpec& f) const {
    QFont font;
    font.setFamilies(layoutFamilies());
    // The zoom goes into the point size: 8 points at a factor of 1.5 become 12.
    font.setPointSizeF(f.size * factor_);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

std::size_t Scale::fontsKept() {
    return builtFonts().fonts.size();
}

QFont Scale::font(double pointsAt100, bool bold) const {
    // Settings not given here keep FontSpec's defaults, and the font is kept in the same store.
    FontSpec face;
    face.size = pointsAt100;
    face.bold = bold;
    return font(face);
}

} // namespace variorbe::ui
