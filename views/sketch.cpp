// SPDX-License-Identifier: GPL-3.0-or-later
#include "views.h"

#include "../app/app.h"

namespace variorbe {

namespace {

// Each box governs a fixed set of elements; the first one leads and unused places stay null. What
// the sketch then shows is told from the box, which has the focus: the tick says only that it was
// pressed, since the box does not read it.
struct Toggle {
    const char* box;
    const char* elements[4];
    const char* drawn;
    const char* erased;
};

const Toggle kToggles[] = {
    // both Earths at the solstices and their labels
    {"Check1",
     {"Shape11", "Shape14", "Label21", "Label22"},
     "Les positions de la Terre aux solstices sont dessinées.",
     "Les positions de la Terre aux solstices sont effacées."},
    {"Check4",
     {"Line3", "Line7"},
     "Les axes de rotation sont dessinés.",
     "Les axes de rotation sont effacés."},
    {"Check2", {"Shape12"}, "L'orbite est dessinée.", "L'orbite est effacée."},
    {"Check3", {"Shape15"}, "Le plan de l'écliptique est dessiné.", "Le plan de l'écliptique est effacé."},
    // the plane of the solstices and its caption
    {"Check5",
     {"Shape13", "Label23"},
     "Le plan des solstices est dessiné.",
     "Le plan des solstices est effacé."},
};

// The box's own tick is not read: the lead's visibility is the state.
void toggle(App& app, const Toggle& t) {
    const bool shown = !app[QString::fromLatin1(t.elements[0])].visible();
    for (const char* element : t.elements) {
        if (element != nullptr) {
            app[QString::fromLatin1(element)].setVisible(shown);
        }
    }
    app[QString::fromLatin1(t.box)].setAccessibleDescription(QString::fromUtf8(shown ? t.drawn : t.erased));
}

} // namespace

void installSketch(App& app) {
    for (const Toggle& t : kToggles) {
        app.on(QString::fromLatin1(t.box), Event::Click, [&t](App& a) { toggle(a, t); });
    }
}

} // namespace variorbe
