#include "models.h"

#include "../app/app.h"

namespace variorbe {

void installEnergyPlot(App&) {}

} // namespace variorbe
