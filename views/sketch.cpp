// SPDX-License-Identifier: GPL-3.0-or-later
#include "views.h"

#include "../app/app.h"

namespace variorbe {

namespace {

// Each box governs a fixed set of elements; the first one leads and unused places stay null.
struct Toggle {
    const char* box;
    const char* elements[4];
};

const Toggle kToggles[] = {
    {"Check1", {"Shape11", "Shape14", "Label21", "Label22"}}, // both Earths at the solstices and their labels
    {"Check4", {"Line3", "Line7"}},                           // both rotation axes
    {"Check2", {"Shape12"}},                                  // the orbit outline
    {"Check3", {"Shape15"}},                                  // the plane of the ecliptic
    {"Check5", {"Shape13", "Label23"}},                       // the plane of the solstices and its caption
};

// The box's own tick is not read: the lead's visibility is the state.
void toggle(App& app, const Toggle& t) {
    const bool shown = !app[QString::fromLatin1(t.elements[0])].visible();
    for (const char* element : t.elements) {
        if (element != nullptr) {
            app[QString::fromLatin1(element)].setVisible(shown);
        }
    }
}

} // namespace

void installSketch(App& app) {
    for (const Toggle& t : kToggles) {
        app.on(QString::fromLatin1(t.box), Event::Click, [&t](App& a) { toggle(a, t); });
    }
}

} // namespace variorbe
