// SPDX-License-Identifier: GPL-3.0-or-later
#include "../app/app.h"
#include "../memo/memo.h"
#include "menus.h"

namespace variorbe {

namespace {

void load(App& app) {
    Control& list = app["Combo1"];
    // Added in the glossary's order; the sorted list places them.
    for (const QString& word : glossaryWords()) {
        list.addItem(word);
    }
    app["Frame14"].setVisible(true);
}

} // namespace

void installStartup(App& app) {
    app.on(QStringLiteral("Form1"), Event::Load, load);
    app.on(QStringLiteral("fin"), Event::Click, [](App& a) { a.platform().quit(); });
}

} // namespace variorbe
