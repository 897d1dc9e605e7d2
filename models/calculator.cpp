#include "models.h"

#include "../app/app.h"

namespace variorbe {

void installCalculator(App&) {}

} // namespace variorbe
