// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace variorbe {

class App;

// Handlers of the window itself: start-up, the menus that switch topic panels, and the
// access code of the commentary strip.

// Start-up (Load) and the end of the program.
void installStartup(App& app);
// Menu titles and items that switch topic panels.
void installNavigation(App& app);
// The access code that shows or hides the commentary strip.
void installCommentary(App& app);

} // namespace variorbe
