// SPDX-License-Identifier: GPL-3.0-or-later
#include "views.h"

#include "../app/app.h"
#include "../app/pictures.h"

namespace variorbe {

namespace {

// What tells the two extreme obliquities apart.
struct Extreme {
    const char* menu;
    const char* sentence;
    const char* picture;
};

const Extreme kExtremes[] = {
    {"obmin", "Une faible obliquité est à mettre en relation avec des saisons moins contrastées",
     "oblic20.jpg"},
    {"oblmax", "Une forte obliquité est à mettre en relation avec des saisons plus contrastées",
     "oblic25.jpg"},
};

void show(App& app, const Extreme& e) {
    app["Frame5"].setCaption(QStringLiteral("Effet des variations d'obliquité"));
    app["Label1"].setCaption(QStringLiteral("L'obliquité est responsable de l'existence des saisons"));
    app["Label2"].setCaption(QString::fromUtf8(e.sentence));
    app["Image2"].setVisible(true);
    // The last step: a missing picture leaves the texts above written and the old picture in place.
    loadPictureInto(app, QStringLiteral("Image2"), QString::fromLatin1(e.picture));
}

} // namespace

void installObliquity(App& app) {
    for (const Extreme& e : kExtremes) {
        app.on(QString::fromLatin1(e.menu), Event::Click, [&e](App& a) { show(a, e); });
    }
}

} // namespace variorbe
