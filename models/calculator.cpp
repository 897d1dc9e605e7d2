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
    // Each bar is read as what it stands for, then the results the fields show, in French numbers
    // whatever the machine's locale: the program speaks French. Set before the view moves the bar,
    // so that a screen reader reads them with the new value.
    const daylength::Readings said = daylength::readings(obliquityBar, latitude, QLocale(QLocale::French));
    const QString polar = QStringLiteral("position du cercle polaire ") + said.polarCircle;
    const QString day = QStringLiteral("durée de l'ensoleillement ") + said.dayLength;
    Control& angleBar = app["HScroll4"];
    angleBar.setAccessibleValue(said.obliquity);
    angleBar.setAccessibleDescription(
        QStringLiteral("%1 ; %2 ; latitude %3 ; %4").arg(said.obliquity, polar, said.latitude, day));
    Control& latitudeBar = app["VScroll1"];
    latitudeBar.setAccessibleValue(said.latitude);
    latitudeBar.setAccessibleDescription(
        QStringLiteral("%1 ; valeur de l'angle %2 ; %3 ; %4").arg(said.latitude, said.obliquity, polar, day));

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
