// SPDX-License-Identifier: GPL-3.0-or-later
#include "../app/app.h"
#include "menus.h"

namespace variorbe {

namespace {

const QString kPrompt =
    QStringLiteral("Taper le code pour permettre d'afficher l'effet des modifications des "
                   "paramètres orbitaux des différents menus");

// Only the code's digest is kept; the comparison stays exact and case-sensitive.
// Without a usable digest every code is refused.
void askForCode(App& app) {
    const QString answer = app.platform().askText(QStringLiteral("Variorbe"), kPrompt).value_or(QString());
    const bool right = !answer.isEmpty() && !app.settings().codeDigest.isEmpty() &&
                       sha256Hex(answer) == app.settings().codeDigest;
    app["Frame5"].setVisible(right);
}

} // namespace

void installCommentary(App& app) {
    app.on(QStringLiteral("effet"), Event::Click, askForCode);
}

} // namespace variorbe
