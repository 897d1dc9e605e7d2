// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace variorbe {

// A yes/no setting as a teacher or an administrator writes it: true/false, oui/non or
// 1/0, in any case, spaces around ignored. Anything else is no answer (nullopt).
std::optional<bool> yesNo(const QString& text);

} // namespace variorbe
