// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/app.h"

namespace variorbe {

// What App::mode holds: the case the running animation shows, 0 before one is chosen.
// Each animation gives the two values its own meaning.
namespace mode {
// The eccentricity animation: "Nul" and "max".
inline constexpr int kCircularOrbit = 1;
inline constexpr int kEllipticOrbit = 2;
// The axis-orientation slideshow: the first and the second example.
inline constexpr int kAxisToday = 1;
inline constexpr int kAxisIn5000Years = 2;
} // namespace mode

// The step counter shared by both animations: 0, 1, 2, 3, then 0 again.
inline void advancePhase(App& app) {
    app.phase += 1;
    if (app.phase > 3) {
        app.phase = 0;
    }
}

// A pause button whose caption is its only state: "Pause" stops its timer and
// offers "Reprise"; any other caption starts it again.
inline void togglePause(App& app, const QString& button, const QString& timer) {
    Control& b = app[button];
    if (b.caption() == QStringLiteral("Pause")) {
        b.setCaption(QStringLiteral("Reprise"));
        app[timer].setEnabled(false);
    } else {
        b.setCaption(QStringLiteral("Pause"));
        app[timer].setEnabled(true);
    }
}

// The gap to the next tick: the slider's right end is the fastest.
inline int tickGap(App& app, const QString& slider) {
    return 5000 - app[slider].value();
}

} // namespace variorbe
