// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace variorbe {

class App;

// The about box: credits from the settings, "A propos de Variorbe", "Ok" and the orbiting dot.
void installAbout(App& app);

} // namespace variorbe
