/*
 * Ties the form's load to filling the glossary list and showing a frame, and a click to quitting
 * through the platform. Nothing here runs until the app raises those events.
 */
#include "app.h"
#include "handlers.h"

namespace variorbe {

namespace {

// Added in this order; the sorted list places them.
const char* const kGlossaryWords[] = {
    "Orbite",       "Plan de l'écliptique", "Axe de rotation",        "obliquité",
    "Excentricité", "Foyer de l'orbite",    "Durée d'ensoleillement", "Cercle polaire",
};

void load(App& app) {
    Control& list = app["Combo1"];
    for (const char* word : kGlossaryWords) {
        // Decoded as UTF-8 to keep the accents.
        list.addItem(QString::fromUtf8(word));
    }
    app["Frame14"].setVisible(true);
}

} // namespace

void installStartup(App& app) {
    app.on(QStringLiteral("Form1"), Event::Load, load);
    app.on(QStringLiteral("fin"), Event::Click, [](App& a) { a.platform().quit(); });
}

} // namespace variorbe
