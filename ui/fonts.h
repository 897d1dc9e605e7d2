#pragma once

namespace variorbe::ui {

// Font substitutions; call before the QApplication exists.
void prepareFonts();

} // namespace variorbe::ui
