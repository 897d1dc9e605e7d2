// SPDX-License-Identifier: GPL-3.0-or-later
#include "variorbe.h"
#include "../animations/animations.h"
#include "../memo/about.h"
#include "../memo/memo.h"
#include "../menus/menus.h"
#include "../models/models.h"
#include "../views/views.h"

namespace variorbe {

// Creates the App from the platform and settings, then lets each install function add its part to
// it. The closing takeChanges empties the form's queue, so the next call reports only what changes
// from here on.
std::unique_ptr<App> makeVariorbe(Platform& platform, Settings settings) {
    auto app = std::make_unique<App>(platform, std::move(settings));
    installStartup(*app);
    installNavigation(*app);
    installCommentary(*app);
    installAbout(*app);
    installMemo(*app);
    installEccentricity(*app);
    installSlideshow(*app);
    installCalculator(*app);
    installEnergyPlot(*app);
    installObliquity(*app);
    installSketch(*app);
    app->form().takeChanges();
    return app;
}

} // namespace variorbe
