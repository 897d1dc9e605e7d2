// SPDX-License-Identifier: GPL-3.0-or-later
#include "../app/app.h"
#include "../form/layout.h"
#include "menus.h"

namespace variorbe {

namespace {

// What one menu does to the panels, the animations and the commentary strip.
// For the texts, nullptr keeps the property and "" empties it.
struct Switch {
    // Name of the control whose click applies this row.
    const char* menu;
    const char* shows; // nullptr: no panel switch
    // True disables Timer1 and Timer3; false leaves them as they are and does not start them.
    bool stopsAnimations;
    const char* caption;
    const char* line1;
    const char* line2;
    bool hidesSpeedFrame;
};

constexpr const char* kOrbitPlane =
    "Modification du plan de l'orbite entraînant une modification du lieu des équinoxes, et des solstices";
constexpr const char* kPrecession = "C'est une des composantes de la précession des équinoxes";

// A row can leave parts of the window alone: "distance" only switches the panel, while "influence"
// keeps the panel and the caption, stops the timers and empties both lines.
const Switch kSwitches[] = {
    {"ex", "Frame1", true, "Effet des variations d'excentricité", "", "", false},
    {"ob", "Frame3", true, "Effet des variations d'obliquité", "", "", false},
    {"prec", "Frame4", true, "Effet des variations de l'orientation de l'axe de rotation",
     "La modification de l'orientation de l'axe de rotation entraîne une modification du lieu des équinoxes, "
     "et des solstices",
     kPrecession, true},
    {"foyer", "Frame7", true, nullptr, kOrbitPlane, kPrecession, false},
    {"influence", nullptr, true, nullptr, "", "", false},
    {"distance", "Frame8", false, nullptr, nullptr, nullptr, false},
    {"equinoxe", "Frame9", false, nullptr, nullptr, nullptr, false},
    {"orientation", "Frame11", true, nullptr, nullptr, nullptr, false},
    {"causes", "Frame19", false, nullptr, nullptr, nullptr, false},
    {"ans", "Frame21", true, "Effet des variations des paramètres orbitaux depuis 700 000 ans",
     "L'excentricité, l'obliquité et la précession changent lentement l'ensoleillement des étés aux hautes "
     "latitudes de l'hémisphère Nord.",
     "Les calottes glaciaires s'étendent quand ces étés sont peu ensoleillés et fondent quand ils le sont "
     "beaucoup : depuis 700 000 ans, périodes glaciaires et interglaciaires se succèdent environ tous les "
     "100 000 ans.",
     false},
};

// The null test has to come before the conversion: fromUtf8 turns a null pointer into an empty
// string, which would clear the text instead of keeping it.
void setText(Control& c, const char* text, void (Control::*setter)(const QString&)) {
    if (text != nullptr) {
        (c.*setter)(QString::fromUtf8(text));
    }
}

void run(App& app, const Switch& s) {
    if (s.shows != nullptr) {
        // Sets each topic panel, not just the chosen one, so that the former panel disappears.
        // Names are compared by content because the pointers come from different tables. A panel
        // absent from topicPanels() would not be shown by its row.
        for (const char* panel : layout::topicPanels()) {
            app[QString::fromLatin1(panel)].setVisible(qstrcmp(panel, s.shows) == 0);
        }
    }
    if (s.hidesSpeedFrame) {
        app["Frame6"].setVisible(false);
    }
    if (s.stopsAnimations) {
        app["Timer1"].setEnabled(false);
        app["Timer3"].setEnabled(false);
    }
    setText(app["Frame5"], s.caption, &Control::setCaption);
    setText(app["Label1"], s.line1, &Control::setCaption);
    setText(app["Label2"], s.line2, &Control::setCaption);
}

} // namespace

void installNavigation(App& app) {
    for (const Switch& s : kSwitches) {
        // The handler keeps a reference to its row, not a copy. This holds because the table has
        // static storage and outlives the loop; a row from a local table would dangle at the first
        // click.
        app.on(QString::fromLatin1(s.menu), Event::Click, [&s](App& a) { run(a, s); });
    }
}

} // namespace variorbe
