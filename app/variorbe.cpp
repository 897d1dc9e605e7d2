/*
 * Builds the app, installs its handlers, then discards the changes recorded so far, so that the
 * caller starts without them.
 */
#include "../memo/about.h"
#include "app.h"
#include "handlers.h"

namespace variorbe {

std::unique_ptr<App> makeVariorbe(Platform& platform, Settings settings) {
    auto app = std::make_unique<App>(platform, std::move(settings));
    installStartup(*app);
    installNavigation(*app);
    installCommentary(*app);
    installAbout(*app);
    app->form().takeChanges();
    return app;
}

} // namespace variorbe
