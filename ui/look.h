// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contrast.h"
#include "geometry.h"

namespace variorbe::ui {

// How the window draws: at its scale, with or without "Contraste renforcé". The window
// owns one and hands it to whatever paints text; the zoom sets the scale, the "Affichage"
// menu the contrast.
struct Look {
    Scale scale;
    bool strongContrast = false;

    // The colour a label's text is drawn in on `back`.
    QColor textColor(const QColor& fore, const QColor& back) const {
        return strongContrast ? strongTextColor(fore, back) : fore;
    }
};

} // namespace variorbe::ui
