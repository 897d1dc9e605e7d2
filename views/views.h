// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace variorbe {

class App;

// Handlers of the obliquity view and axis-orientation sketch.
void installObliquity(App& app);
void installSketch(App& app);

} // namespace variorbe
