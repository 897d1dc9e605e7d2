// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace variorbe::ui {

// The faces drawn for the layout's "MS Sans Serif", which free systems lack: they have its
// metrics or near them. Asked for by name, they are found without a search for look-alikes.
QStringList layoutFamilies();

// Prepares the fonts on a second core while the window's thread starts: first the system's
// font configuration (a few dozen XML files, a quarter of the work before the first frame)
// while Qt connects to the display, then, once the application object exists, Qt's list of
// the installed faces, while the window's thread reads the settings and builds the controls.
// Both are kept for every thread, so the window finds them ready. Created before the
// application object.
class FontPreload {
  public:
    FontPreload();
    // Stops the second core's work before Qt's part if the application object never came,
    // and waits for it.
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

    // The application object exists: Qt's part may start.
    void applicationReady();
    // Waits for the second core's work: called before the application object goes.
    void finish();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    enum class Next { Wait, Go, Stop } next_ = Next::Wait;
    std::thread worker_;
};

} // namespace variorbe::ui
