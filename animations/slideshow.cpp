#include "animations.h"

#include "../app/app.h"

namespace variorbe {

void installSlideshow(App&) {}

} // namespace variorbe
