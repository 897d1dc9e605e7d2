// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <fontconfig/fontconfig.h>

namespace variorbe::ui {

QStringList layoutFamilies() {
    return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

// Qt's font database starts with the same call: it returns at once when the configuration
// is already read, and a call made while this one runs reads it a second time, harmlessly.
FontConfigurationLoader::FontConfigurationLoader() : thread_([] { FcInit(); }) {}

} // namespace variorbe::ui
