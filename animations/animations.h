// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace variorbe {

class App;

// Handlers of the eccentricity animation and axis-orientation slideshow.
void installEccentricity(App& app);
void installSlideshow(App& app);

} // namespace variorbe
