// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace variorbe::ui {

// Font substitutions; call before the QApplication exists.
void prepareFonts();

} // namespace variorbe::ui
