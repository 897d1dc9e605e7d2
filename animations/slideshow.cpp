// SPDX-License-Identifier: GPL-3.0-or-later
#include "animations.h"

#include "../app/app.h"
#include "../app/pictures.h"
#include "phase.h"

namespace variorbe {

namespace {

struct Slide {
    const char* file;
    const char* season;
};

// The present case, then the same seasons in about 5000 years.
constexpr Slide kPresent[4] = {
    {"prec1.jpg", "Solstice     HN : hiver, HS : été"},
    {"prec2.jpg", "Equinoxe"},
    {"prec3.jpg", "Solstice     HN : été, HS : hiver"},
    {"prec4.jpg", "Equinoxe"},
};

constexpr Slide kIn5000Years[4] = {
    {"prec5.jpg", "HN : hiver, HS : été"},
    {"prec6.jpg", "Equinoxe"},
    {"prec7.jpg", "HN : été, HS : hiver"},
    {"prec8.jpg", "Equinoxe"},
};

const QString kImage = QStringLiteral("Image3");

// Every item puts the image box at the same large place; nothing restores the layout's.
void placeImageBox(App& app) {
    Control& box = app[kImage];
    box.setVisible(false);
    box.setHeight(6975);
    box.setLeft(600);
    box.setTop(360);
    box.setWidth(10695);
}

void showStill(App& app) {
    app["Command2"].setVisible(false);
    placeImageBox(app);
    if (!loadPictureInto(app, kImage, QStringLiteral("oriaxe.jpg"))) {
        return;
    }
    app[kImage].setVisible(true);
}

void startExample(App& app, int example) {
    app["Command2"].setVisible(true);
    placeImageBox(app);
    app[kImage].setVisible(true);
    app["Frame6"].setVisible(true);
    app["Timer3"].setEnabled(true);
    app.mode = example;
}

void tick(App& app) {
    Control& timer = app["Timer3"];
    timer.setInterval(tickGap(app, QStringLiteral("HScroll2")));
    const Slide* slides = app.mode == mode::kAxisToday         ? kPresent
                          : app.mode == mode::kAxisIn5000Years ? kIn5000Years
                                                               : nullptr;
    if (slides == nullptr) {
        return;
    }
    const Slide& slide = slides[app.phase];
    // Stopped before a possible error box, so that the box does not come back at every tick.
    timer.setEnabled(false);
    if (!loadPictureInto(app, kImage, QString::fromLatin1(slide.file))) {
        // The button then offers to resume, as after a pause: one press retries this slide.
        app["Command2"].setCaption(QStringLiteral("Reprise"));
        return;
    }
    timer.setEnabled(true);
    app["Label1"].setCaption(QString::fromUtf8(slide.season));
    advancePhase(app);
}

} // namespace

void installSlideshow(App& app) {
    app.on(QStringLiteral("modif"), Event::Click, showStill);
    app.on(QStringLiteral("ex1"), Event::Click, [](App& a) { startExample(a, mode::kAxisToday); });
    app.on(QStringLiteral("ex2"), Event::Click, [](App& a) { startExample(a, mode::kAxisIn5000Years); });
    app.on(QStringLiteral("Command2"), Event::Click,
           [](App& a) { togglePause(a, QStringLiteral("Command2"), QStringLiteral("Timer3")); });
    app.on(QStringLiteral("Timer3"), Event::Timer, tick);
}

} // namespace variorbe
