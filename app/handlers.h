#pragma once

namespace variorbe {

class App;

// Start-up (Load) and the end of the program.
void installStartup(App& app);
// Menu titles and items that switch topic panels.
void installNavigation(App& app);
// The access code that shows or hides the commentary strip.
void installCommentary(App& app);

} // namespace variorbe
