// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <thread>

namespace variorbe::ui {

// The faces drawn for the layout's "MS Sans Serif", which free systems lack: they have its
// metrics or near them. Asked for by name, they are found without a search for look-alikes.
QStringList layoutFamilies();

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
