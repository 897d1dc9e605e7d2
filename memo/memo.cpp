#include "memo.h"

#include "../app/app.h"

namespace variorbe {

void installMemo(App&) {}

} // namespace variorbe
