// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace variorbe::ui {

// The faces drawn for the layout's "MS Sans Serif", which free systems lack: they have its
// metrics or near them. Asked for by name, they are found without a search for look-alikes.
QStringList layoutFamilies();

} // namespace variorbe::ui
