// SPDX-License-Identifier: GPL-3.0-or-later
#include "../app/app.h"
#include "energy.h"
#include "models.h"

namespace variorbe {

namespace {

const QString kPoints = QStringLiteral("Shape5");

// Each change adds one point for the distance now on the bar; points are never removed.
void addPoint(App& app) {
    if (app.npoints >= energy::kMaxPoints) {
        return;
    }
    const int distance = app["HScroll3"].value();
    ++app.npoints;
    // npoints only grows, so this index is always a new one.
    Control* point = app.form().loadElement(kPoints, app.npoints);
    if (point == nullptr) {
        qFatal("energy plot: element %d of %s could not be loaded", app.npoints, qPrintable(kPoints));
    }
    point->setVisible(true);
    point->setLeft(energy::pointLeft(distance));
    point->setTop(energy::pointTop(distance));
}

} // namespace

void installEnergyPlot(App& app) {
    app.on(QStringLiteral("HScroll3"), Event::Change, addPoint);
}

} // namespace variorbe
