#include "animations.h"

#include "../app/app.h"

namespace variorbe {

void installEccentricity(App&) {}

} // namespace variorbe
