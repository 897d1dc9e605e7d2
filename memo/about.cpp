// SPDX-License-Identifier: GPL-3.0-or-later
#include "about.h"

#include "../app/app.h"

#include <cmath>

namespace variorbe {

namespace {

// One orbit step: the dot's corner runs on a circle of radius 720 about 1500,1500.
void orbitStep(App& app) {
    Control& dot = app["Shape20"];
    dot.setLeft(720 * std::cos(app.angle) + 1500);
    dot.setTop(-720 * std::sin(app.angle) + 1500);
    // The angle stays in App between ticks. A step of 0.1 radian closes the circle in about 63
    // ticks, and the minus sign on top makes the dot turn counter-clockwise: from left 2220, top
    // 1500 at angle 0, it first climbs.
    app.angle += 0.1;
}

} // namespace

void installAbout(App& app) {
    const Settings& s = app.settings();
    app["Label25"].setCaption(s.authorSciences + QStringLiteral(", Sciences de la Vie et de la Terre"));
    app["Label33"].setCaption(s.authorMaths + QStringLiteral(", mathématiques"));
    app["Label34"].setCaption(s.school + QStringLiteral("  Janvier 2004"));

    app.on(QStringLiteral("apropos"), Event::Click, [](App& a) { a["Frame14"].setVisible(true); });
    app.on(QStringLiteral("Command1"), Event::Click, [](App& a) { a["Frame14"].setVisible(false); });
    app.on(QStringLiteral("Timer6"), Event::Timer, orbitStep);
}

} // namespace variorbe
