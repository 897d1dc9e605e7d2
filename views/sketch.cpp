#include "views.h"

#include "../app/app.h"

namespace variorbe {

void installSketch(App&) {}

} // namespace variorbe
