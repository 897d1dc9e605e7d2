// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace variorbe::ui {

// Font substitutions; call before the QApplication exists.
void prepareFonts();

// Reads the system's font configuration on another core while Qt starts: the first text
// the window lays out would otherwise wait for it. Keep the object until the QApplication
// is gone; it waits for the reading to end.
class FontConfigurationLoader {
  public:
    FontConfigurationLoader();

  private:
    std::jthread thread_;
};

} // namespace variorbe::ui
