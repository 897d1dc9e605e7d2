#include "views.h"

#include "../app/app.h"

namespace variorbe {

void installObliquity(App&) {}

} // namespace variorbe
