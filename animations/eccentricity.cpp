// SPDX-License-Identifier: GPL-3.0-or-later
#include "animations.h"

#include "../app/app.h"
#include "phase.h"

namespace variorbe {

namespace {

// Where the Earth picture stands at each step and what the first commentary line says.
struct Step {
    double left;
    double top;
    const char* season;
};

// Elliptic orbit: the solstices lie at the ends of the long axis.
constexpr Step kElliptic[4] = {
    {1440, 2640, "Solstices   HN : hiver, HS : été"},
    {4560, 720, "Equinoxe"},
    {6840, 2520, "Solstices   HN : été, HS : hiver"},
    {4560, 4440, "Equinoxe"},
};

// The equinoxes share one column and the solstices stand equally far from it: 4440 - 2520 = 1920
// and 6360 - 4440 = 1920. In kElliptic the two gaps differ, 4560 - 1440 = 3120 against 6840 - 4560
// = 2280, which puts the orbit off centre.
constexpr Step kCircular[4] = {
    {2520, 2640, "Solstice     HN : hiver, HS : été"},
    {4440, 720, "Equinoxe"},
    {6360, 2640, "Solstice     HN : été, HS : hiver"},
    {4440, 4440, "Equinoxe"},
};

constexpr const char* kEllipticEnergy = "La quantité d'énergie solaire reçue par la Terre varie car l'orbite "
                                        "est elliptique (Quantité d'énergie reçue "
                                        "inversement proportionnelle au carré de la distance)";
constexpr const char* kCircularEnergy =
    "La quantité d'énergie solaire reçue par la Terre est constante car l'orbite est circulaire";

// Sets the scene and starts Timer1. The Earth stays hidden until the first tick, where showStep
// places it for the chosen mode. The phase is not reset, so the sequence goes on from the step
// where the counter stands.
void chooseCase(App& app, Shape shape, double orbitLeft, int orbitMode) {
    app["Image1"].setVisible(false);
    Control& orbit = app["Shape1"];
    orbit.setShape(shape);
    orbit.setLeft(orbitLeft);
    orbit.setVisible(true);
    app["Shape2"].setVisible(true);
    app["Frame2"].setVisible(true);
    app["Timer1"].setEnabled(true);
    app.mode = orbitMode;
}

// Needs app.phase within 0 to 3, because it indexes the four steps directly; advancePhase keeps it
// there by wrapping after 3.
void showStep(App& app, const Step (&steps)[4], const char* energy) {
    Control& earth = app["Image1"];
    earth.setVisible(true);
    // Read again at each tick, so a moved slider acts without restarting the animation: a value of
    // 4000 gives a gap of 1000.
    app["Timer1"].setInterval(tickGap(app, QStringLiteral("HScroll1")));
    app["Label2"].setCaption(QString::fromUtf8(energy));
    const Step& step = steps[app.phase];
    earth.setLeft(step.left);
    earth.setTop(step.top);
    app["Label1"].setCaption(QString::fromUtf8(step.season));
    advancePhase(app);
}

// Mode 0, before a case is chosen, matches neither branch: nothing is drawn and the phase stays
// put.
void tick(App& app) {
    if (app.mode == mode::kEllipticOrbit) {
        app["Frame5"].setCaption(QStringLiteral("Effet des variations d'excentricité"));
        showStep(app, kElliptic, kEllipticEnergy);
    } else if (app.mode == mode::kCircularOrbit) {
        // The circular case leaves the commentary caption as the menu set it.
        showStep(app, kCircular, kCircularEnergy);
    }
}

} // namespace

void installEccentricity(App& app) {
    app.on(QStringLiteral("max"), Event::Click,
           [](App& a) { chooseCase(a, Shape::Oval, 2000, mode::kEllipticOrbit); });
    app.on(QStringLiteral("Nul"), Event::Click,
           [](App& a) { chooseCase(a, Shape::Circle, 2280, mode::kCircularOrbit); });
    app.on(QStringLiteral("Command3"), Event::Click,
           [](App& a) { togglePause(a, QStringLiteral("Command3"), QStringLiteral("Timer1")); });
    app.on(QStringLiteral("Timer1"), Event::Timer, tick);
}

} // namespace variorbe
