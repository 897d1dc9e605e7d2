// SPDX-License-Identifier: GPL-3.0-or-later
#include "../app/app.h"
#include "daylength.h"
#include "models.h"

namespace variorbe {

namespace {

void place(Control& line, const daylength::Segment& s) {
    line.setX1(s.from.x);
    line.setY1(s.from.y);
    line.setX2(s.to.x);
    line.setY2(s.to.y);
}

// Both bars are read afresh; only the obliquity bar moves the axis and the polar circle.
void update(App& app, bool obliquityChanged) {
    const int obliquityBar = app["HScroll4"].value();
    const int latitude = app["VScroll1"].value();

    const daylength::Readings r = daylength::readings(obliquityBar, latitude);
    app["Text1"].setText(r.obliquity);
    app["Text2"].setText(r.polarCircle);
    app["Text3"].setText(r.latitude);
    app["Text4"].setText(r.dayLength);
    // The bar that moved has the focus: it carries the results, which the fields show unfocused.
    Control& moved = app[obliquityChanged ? QStringLiteral("HScroll4") : QStringLiteral("VScroll1")];
    moved.setAccessibleValue(obliquityChanged ? r.obliquity : r.latitude);
    moved.setAccessibleDescription(QStringLiteral("Valeur de l'angle %1 ; position du cercle polaire %2 ; "
                                                  "latitude %3 ; durée de l'ensoleillement %4")
                                       .arg(r.obliquity, r.polarCircle, r.latitude, r.dayLength));

    if (obliquityChanged) {
        place(app["Line4"], daylength::axisLine(obliquityBar));
        place(app["Line6"], daylength::polarCircleLine(obliquityBar));
    }

    const daylength::Point dot = daylength::latitudeDot(obliquityBar, latitude);
    Control& shape = app["Shape25"];
    shape.setTop(dot.y);
    shape.setLeft(dot.x);
}

} // namespace

void installCalculator(App& app) {
    app.on(QStringLiteral("HScroll4"), Event::Change, [](App& a) { update(a, true); });
    app.on(QStringLiteral("VScroll1"), Event::Change, [](App& a) { update(a, false); });
}

} // namespace variorbe
