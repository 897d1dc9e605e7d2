// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

namespace variorbe::ui {

QStringList layoutFamilies() {
    return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

} // namespace variorbe::ui
