// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/app.h"

#include <memory>

namespace variorbe {

// Builds the window object with every handler of the program installed.
std::unique_ptr<App> makeVariorbe(Platform& platform, Settings settings);

} // namespace variorbe
