// SPDX-License-Identifier: GPL-3.0-or-later
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace variorbe::ui {

namespace {

// Above the usual 4.5:1: a projector washes colours out.
constexpr double kWanted = 7;

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The colour as it is painted: 8 bits a channel.
QColor painted(const QColor& c) {
    return QColor(c.red(), c.green(), c.blue());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor strongTextColor(const QColor& fore, const QColor& back) {
    if (contrastRatio(fore, back) >= kWanted) {
        return fore;
    }
    // Darker on a ground that black suits better, lighter otherwise; the lightness
    // nearest the colour's own that reaches the ratio, found by halving.
    const bool darker = contrastRatio(Qt::black, back) >= contrastRatio(Qt::white, back);
    const float hue = fore.hslHueF();
    const float saturation = fore.hslSaturationF();
    float reaching = darker ? 0 : 1;
    float failing = fore.lightnessF();
    for (int i = 0; i < 20; ++i) {
        const float mid = (reaching + failing) / 2;
        if (contrastRatio(painted(QColor::fromHslF(hue, saturation, mid)), back) >= kWanted) {
            reaching = mid;
        } else {
            failing = mid;
        }
    }
    QColor shade = painted(QColor::fromHslF(hue, saturation, reaching));
    // Checked on the painted colour; a last step where rounding lost a little.
    while (contrastRatio(shade, back) < kWanted && shade != QColor(darker ? Qt::black : Qt::white)) {
        shade = painted(darker ? shade.darker(101) : shade.lighter(101));
    }
    return shade;
}

} // namespace variorbe::ui
