// SPDX-License-Identifier: GPL-3.0-or-later
#include "memo.h"

#include "../app/app.h"

namespace variorbe {

namespace {

// Links a list of words to a text field and to a sketch that blinks. A click on the list puts the
// sketch at rest, starts the clock and shows the definition of the chosen word; each tick then
// finds the word's blink step from the list's text and runs it. The steps keep no state of their
// own: they read the controls' current properties and flip them, so a new choice has to reset the
// sketch first. Words are matched by exact text, so a word needs the same spelling in the list and
// in both tables.
constexpr Color kBlack = 0x00000000;
// The low byte holds red and the next one green: 0x0000FFFF is yellow, and 0x000080FF, with about
// half the green, is orange.
constexpr Color kRed = 0x000000FF;
constexpr Color kYellow = 0x0000FFFF;
constexpr Color kOrange = 0x000080FF;

struct Entry {
    const char* word;
    const char* definition;
};

// Compared in this order with the text of the list.
const Entry kGlossary[] = {
    {"Orbite", "Trajectoire d'un objet en mouvement. Dans le cas de la Terre trajectoire autour du soleil, "
               "actuellement en forme d'éllipse"},
    {"Plan de l'écliptique", "Plan contenant l'orbite de la Terre"},
    {"Axe de rotation", "Axe autour duquel la Terre est en rotation sur elle même"},
    {"obliquité",
     "Angle entre l'axe de rotation de la Terre et la perpendiculaire au plan de l'orbite terrestre "
     "(=plan de l'écliptique)"},
    {"Excentricité",
     "Paramètre exprimé en % qui mesure l'aplatissement de la forme de l'orbite. Il varie de 0% "
     "quand l'orbite est circulaire à 6% quand l'orbite est la plus elliptique"},
    {"Foyer de l'orbite", "Position occupée par le soleil par rapport à l'orbite de la Terre."},
    {"Durée d'ensoleillement", "Durée pendant laquelle le soleil éclaire directement un lieu donné"},
    {"Cercle polaire", "Limite à partir de laquelle la durée d'ensoleillement est nulle le jour du solstice "
                       "d'hiver dans l'hémisphère Nord."},
};

// Each rule reads the sketch as it is and moves it one step of its blink.
void blinkOrbit(App& app) {
    Control& orbit = app["Shape17"];
    orbit.setBorderColor(orbit.borderColor() == kBlack ? kRed : kBlack);
}

void blinkEclipticPlane(App& app) {
    Control& orbit = app["Shape17"];
    orbit.setBackStyle(orbit.backStyle() == BackStyle::Transparent ? BackStyle::Opaque
                                                                   : BackStyle::Transparent);
}

void blinkAxis(App& app) {
    Control& axis = app["Line8"];
    axis.setBorderColor(axis.borderColor() == kBlack ? kRed : kBlack);
}

void blinkObliquity(App& app) {
    // Line10 alone decides the phase. The other lines and the fill of Shape17 are set from it, not
    // flipped one by one, so they cannot drift apart.
    if (app["Line10"].visible()) {
        app["Line10"].setVisible(false);
        app["Line11"].setVisible(false);
        app["Line17"].setVisible(false);
        app["Shape17"].setBackStyle(BackStyle::Transparent);
    } else {
        app["Line10"].setVisible(true);
        app["Line17"].setVisible(true);
        app["Line11"].setVisible(true);
        app["Shape17"].setBackStyle(BackStyle::Opaque);
    }
}

// After the first tick the disc, the sunlight and the axis stay; only the circle blinks.
void blinkPolarCircle(App& app) {
    Control& circle = app["Line12"];
    circle.setVisible(!circle.visible());
    app["Line13"].setVisible(true);
    app["Shape22"].setVisible(true);
    app["Shape23"].setVisible(true);
}

// The ellipse and the circle take turns.
void blinkEccentricity(App& app) {
    Control& ellipse = app["Shape17"];
    // Read before the change: Shape19 takes the ellipse's former state, so exactly one of the two
    // shows after each tick.
    const bool wasShown = ellipse.visible();
    ellipse.setVisible(!wasShown);
    app["Shape19"].setVisible(wasShown);
}

void blinkFocus(App& app) {
    Control& sun = app["Shape18"];
    sun.setBackColor(sun.backColor() == kYellow ? kOrange : kYellow);
}

struct BlinkRule {
    const char* word;
    void (*step)(App&);
};

// "Durée d'ensoleillement" has no rule: its ticks change nothing.
const BlinkRule kBlinkRules[] = {
    {"Orbite", blinkOrbit},
    {"Plan de l'écliptique", blinkEclipticPlane},
    {"Axe de rotation", blinkAxis},
    {"obliquité", blinkObliquity},
    {"Cercle polaire", blinkPolarCircle},
    {"Excentricité", blinkEccentricity},
    {"Foyer de l'orbite", blinkFocus},
};

// Gives every property a blink rule changes back its resting value.
void restSketch(App& app) {
    // A property changed by a new blink rule has to be put back here too, or it would stay as the
    // last tick left it when another word is chosen.
    app["Shape17"].setBorderColor(kBlack);
    app["Shape17"].setBackStyle(BackStyle::Transparent);
    app["Line8"].setBorderColor(kBlack);
    app["Line8"].setVisible(true);
    app["Shape17"].setVisible(true);
    app["Shape19"].setVisible(false);
    app["Shape18"].setBackColor(kYellow);
    for (const char* hidden : {"Line10", "Line11", "Line12", "Shape22", "Shape23", "Line13", "Line17"}) {
        app[QString::fromLatin1(hidden)].setVisible(false);
    }
}

// The reset comes before the lookup, so the first tick for the new word starts from rest. A text
// that matches no entry still resets the sketch and enables the clock, but leaves the former
// definition in place.
void chooseWord(App& app) {
    restSketch(app);
    app["Timer5"].setEnabled(true);
    const QString& chosen = app["Combo1"].text();
    for (const Entry& e : kGlossary) {
        if (chosen == QString::fromUtf8(e.word)) {
            app["Text5"].setText(QString::fromUtf8(e.definition));
            // The list keeps the focus: it carries the definition to a screen reader.
            app["Combo1"].setAccessibleDescription(QString::fromUtf8(e.definition));
            return;
        }
    }
}

// The choice is read from the list at each tick, not remembered. A word without a rule falls
// through the loop and leaves the sketch as it is.
void blink(App& app) {
    const QString& current = app["Combo1"].text();
    for (const BlinkRule& r : kBlinkRules) {
        if (current == QString::fromUtf8(r.word)) {
            r.step(app);
            return;
        }
    }
}

} // namespace

// Built from the glossary table itself, so that the list's words match the entries chooseWord
// compares them with.
QStringList glossaryWords() {
    QStringList words;
    for (const Entry& e : kGlossary) {
        words << QString::fromUtf8(e.word);
    }
    return words;
}

void installMemo(App& app) {
    app.on(QStringLiteral("Combo1"), Event::Click, chooseWord);
    app.on(QStringLiteral("Timer5"), Event::Timer, blink);
}

} // namespace variorbe
