// SPDX-License-Identifier: GPL-3.0-or-later
#include "../app/app.h"
#include "energy.h"
#include "models.h"
#include "numberformat.h"

namespace variorbe {

namespace {

const QString kPoints = QStringLiteral("Shape5");

// Each change adds one point for the distance now on the bar; points are never removed.
void addPoint(App& app) {
    const int distance = app["HScroll3"].value();
    // Read from the bar, which has the focus: the distance and the energy received there, relative
    // to the energy at distance 1, in French numbers; also once the plot holds all its points.
    const QString said =
        QStringLiteral("distance %1, énergie reçue %2")
            .arg(distance)
            .arg(writeNumber(1.0 / (double(distance) * distance), 3, QLocale(QLocale::French)));
    app["HScroll3"].setAccessibleValue(said);
    app["HScroll3"].setAccessibleDescription(said);
    if (app.npoints >= energy::kMaxPoints) {
        return;
    }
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
